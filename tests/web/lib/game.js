'use strict';
// What the tests know of the page of the browser build: the hooks it offers
// (on window) and the ways a player reaches its pages. One place, so the
// tests read as a player's steps.
const {waitUntil} = require('./run');

// Resolves once the lobby's first frame is on the screen; the page's own
// time of that frame (ms since the navigation began) when it tells it.
async function lobbyShown(page, ms = 30000) {
  await waitUntil(() => page.evaluate(() => window.vsReady === true), ms, 'the lobby\'s first frame');
  return page.evaluate(() => (typeof window.vsFirstLobbyFrameMs === 'number' ? window.vsFirstLobbyFrameMs : null));
}

// The stamps (performance.now()) of the frames the page presented.
function frameTimes(page) {
  return page.evaluate(() => (window.vsFrames || []).slice());
}

function balance(page) {
  return page.evaluate(() => (typeof window.vsBalance === 'function' ? window.vsBalance() : null));
}

module.exports = {lobbyShown, frameTimes, balance};

// The lobby's tiles in the game's own 800 x 600 scene, in the order of the
// lobby's buttons (game_btn_0 to game_btn_5): three to a row.
const TILE_CENTRES = [[200, 328], [396, 328], [593, 328], [200, 417], [396, 417], [593, 417]];
const SCENE = {width: 800, height: 600};

// Where a point of the scene is on the page: the scene fills the canvas as
// large as it fits, centred.
async function pagePoint(page, [x, y]) {
  const box = await page.locator('canvas').first().boundingBox();
  const scale = Math.min(box.width / SCENE.width, box.height / SCENE.height);
  const left = box.x + (box.width - SCENE.width * scale) / 2;
  const top = box.y + (box.height - SCENE.height * scale) / 2;
  return {x: left + x * scale, y: top + y * scale};
}

async function clickScene(page, point) {
  const p = await pagePoint(page, point);
  await page.mouse.click(p.x, p.y);
}

async function tapScene(page, point) {
  const p = await pagePoint(page, point);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger held on a point for ms (a long press), by the page's touch events.
async function longPressScene(page, point, ms) {
  const p = await pagePoint(page, point);
  const cdp = await page.context().newCDPSession(page);
  const touch = [{x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: touch});
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

// Space held for the long press: auto play in a game page.
async function holdSpace(page, ms = 2200) {
  await page.keyboard.down('Space');
  await page.waitForTimeout(ms);
  await page.keyboard.up('Space');
}

// The stored files of the page's origin (the file system the game keeps in
// IndexedDB), as {name: Buffer}, read from any page of that origin.
async function storedFiles(page) {
  const files = await page.evaluate(async () => {
    const ask = (r) => new Promise((res, rej) => { r.onsuccess = () => res(r.result); r.onerror = () => rej(r.error); });
    const out = {};
    for (const info of await indexedDB.databases()) {
      const db = await ask(indexedDB.open(info.name));
      if (db.objectStoreNames.contains('FILE_DATA')) {
        const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
        const [keys, values] = [await ask(store.getAllKeys()), await ask(store.getAll())];
        keys.forEach((k, i) => {
          const c = values[i] && values[i].contents;
          if (!c) return;
          let s = '';
          const bytes = new Uint8Array(c.buffer || c, c.byteOffset || 0, c.length);
          for (let j = 0; j < bytes.length; j += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(j, j + 0x8000));
          out[String(k)] = btoa(s);
        });
      }
      db.close();
    }
    return out;
  });
  const result = {};
  for (const [k, v] of Object.entries(files)) result[k] = Buffer.from(v, 'base64');
  return result;
}

module.exports = {...module.exports, TILE_CENTRES, pagePoint, clickScene, tapScene, longPressScene, holdSpace, storedFiles};

// The stored rounds of the page's origin, as the history tool prints them
// (JSON), read from the stored files through a page of the origin.
async function storedHistory(context, origin, tool, scratch) {
  const fs = require('node:fs');
  const path = require('node:path');
  const {execFileSync} = require('node:child_process');
  const page = await context.newPage();
  await page.goto(origin + '/play/icon.svg');
  const files = await storedFiles(page);
  await page.close();
  fs.rmSync(scratch, {recursive: true, force: true});
  fs.mkdirSync(scratch, {recursive: true});
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(scratch, path.basename(name)), bytes);
  if (!fs.existsSync(path.join(scratch, 'properties.db'))) return [];
  return JSON.parse(execFileSync(tool, ['--data', scratch, '--json'],
    {env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0'}}).toString());
}

module.exports.storedHistory = storedHistory;

// The control buttons' centres in the scene: 2 to 6 down the left bank;
// 0, 1, 9, 8, 7 down the right (7 is START / TAKE).
const ROWS = [105, 200, 297, 393, 490];
const LEFT_BANK = [false, false, true, true, true, true, true, false, false, false];
const SLOT = [0, 1, 0, 1, 2, 3, 4, 4, 3, 2];
const CONTROL = (i) => [LEFT_BANK[i] ? 50 : 750, ROWS[SLOT[i]]];
module.exports.CONTROL = CONTROL;

// The lobby's balance figure, in the scene.
const BALANCE_BOX = {x: 120, y: 175, width: 184, height: 36};

// A rectangle of the scene as a clip of the page.
async function sceneClip(page, r) {
  const a = await pagePoint(page, [r.x, r.y]);
  const b = await pagePoint(page, [r.x + r.width, r.y + r.height]);
  return {x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y};
}
module.exports.BALANCE_BOX = BALANCE_BOX;
module.exports.sceneClip = sceneClip;
