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

// The lobby's tiles as the golden pictures (800 x 600) show them, in the
// order of the lobby's buttons (game_btn_0 to game_btn_5): three to a row.
const TILE_CENTRES = [[200, 328], [396, 328], [593, 328], [200, 417], [396, 417], [593, 417]];

// How the frame lays itself out on a canvas of w x h: its height is 600
// units, scaled to the canvas; two banks of buttons 100 units wide stand
// beside a 4:3 screen, all centred; on a display narrower than the banks
// and a 4:3 screen the screen is the width between the banks, centred in height.
function frameLayout(w, h) {
  const k = h / 600;
  const A = Math.max(1, Math.round((600 * w) / h) - 200);
  if (600 / A >= 0.75) {
    const sh = Math.round(A * 0.75);
    return {k, sx: 100, sy: Math.round((600 - sh) / 2), sw: A, sh};
  }
  return {k, sx: 100 + Math.round((A - 800) / 2), sy: 0, sw: 800, sh: 600};
}

// The golden picture's geometry: its screen is 600 x 450 at (100, 75).
const GOLDEN_SCREEN = {sx: 100, sy: 75, sw: 600, sh: 450};

async function canvasBox(page) {
  return page.locator('canvas').first().boundingBox();
}

// Where a point of the game screen, in the golden pictures' coordinates, is on the page.
async function pagePoint(page, [x, y]) {
  const box = await canvasBox(page);
  const f = frameLayout(box.width, box.height);
  const u = (x - GOLDEN_SCREEN.sx) / GOLDEN_SCREEN.sw, v = (y - GOLDEN_SCREEN.sy) / GOLDEN_SCREEN.sh;
  return {x: box.x + (f.sx + u * f.sw) * f.k, y: box.y + (f.sy + v * f.sh) * f.k};
}

// Where control button i is on the page: 2 to 6 down the left bank; 0, 1,
// 9, 8, 7 down the right (7 is START / TAKE). The banks keep their height.
const ROWS = [105, 200, 297, 393, 490];
const LEFT_BANK = [false, false, true, true, true, true, true, false, false, false];
const SLOT = [0, 1, 0, 1, 2, 3, 4, 4, 3, 2];
async function controlPoint(page, i) {
  const box = await canvasBox(page);
  const f = frameLayout(box.width, box.height);
  const x = LEFT_BANK[i] ? f.sx - 50 : f.sx + f.sw + 50;
  return {x: box.x + x * f.k, y: box.y + ROWS[SLOT[i]] * f.k};
}

// A point: [x, y] on the screen (golden coordinates) or {control: i}.
const at = (page, point) => (Array.isArray(point) ? pagePoint(page, point) : controlPoint(page, point.control));

async function clickScene(page, point) {
  const p = await at(page, point);
  await page.mouse.click(p.x, p.y);
}

async function tapScene(page, point) {
  const p = await at(page, point);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger held on a point for ms (a long press), by the page's touch events.
async function longPressScene(page, point, ms) {
  const p = await at(page, point);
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

const CONTROL = (i) => ({control: i});
module.exports.CONTROL = CONTROL;
module.exports.frameLayout = frameLayout;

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
