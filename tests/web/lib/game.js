'use strict';
// What the tests know of the page of the browser build: the hooks it offers
// (on window) and the ways a player reaches its pages. One place, so the
// tests read as a player's steps.
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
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

// Writes the origin's stored files, as they are now, into the folder dir
// (emptied first), as a data folder the desktop's tools read; read through
// a page of the origin that is no game, so nothing else opens the store.
async function keepStoredFiles(context, origin, dir) {
  const page = await context.newPage();
  await page.goto(origin + '/play/icon.svg');
  const files = await storedFiles(page);
  await page.close();
  fs.rmSync(dir, {recursive: true, force: true});
  fs.mkdirSync(dir, {recursive: true});
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, path.basename(name)), bytes);
}

// The stored rounds of the page's origin, as the history tool prints them (JSON).
async function storedHistory(context, origin, tool, scratch) {
  await keepStoredFiles(context, origin, scratch);
  if (!fs.existsSync(path.join(scratch, 'properties.db'))) return [];
  return JSON.parse(execFileSync(tool, ['--data', scratch, '--json'],
    {env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0'}}).toString());
}

// A control button as a point for clickScene, tapScene and longPressScene.
const CONTROL = (i) => ({control: i});

// The lobby's balance figure, in the scene.
const BALANCE_BOX = {x: 120, y: 175, width: 184, height: 36};

// A rectangle of the scene as a clip of the page.
async function sceneClip(page, r) {
  const a = await pagePoint(page, [r.x, r.y]);
  const b = await pagePoint(page, [r.x + r.width, r.y + r.height]);
  return {x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y};
}

// A black RGB PNG of w x h pixels.
function blackPng(w, h) {
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const byte of buf) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(w, 0);
  header.writeUInt32BE(h, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  const rows = Buffer.alloc((w * 3 + 1) * h);  // filter 0, all zero
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', require('node:zlib').deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

// True when the game's picture reaches the bottom-right quarter of the
// viewport: that quarter is not the blank black a picture drawn too small
// (or not at all) leaves. Compared with varento-imagediff to black.
async function fillsTheScreen(page, imagediff, scratch) {
  const {width, height} = page.viewportSize();
  fs.mkdirSync(scratch, {recursive: true});
  const shot = path.join(scratch, 'quarter.png'), black = path.join(scratch, 'black.png');
  const png = await page.screenshot({path: shot, clip: {x: width / 2, y: height / 2, width: width / 2, height: height / 2}});
  fs.writeFileSync(black, blackPng(png.readUInt32BE(16), png.readUInt32BE(20)));
  try {
    // Alike when at most half of it differs from black: the picture is missing there.
    execFileSync(imagediff, [black, shot, '--tolerance', '8', '--max-share', '0.5'], {stdio: 'pipe',
      env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0'}});
    return false;
  } catch (e) {
    if (e.status === 1) return true;
    throw new Error('varento-imagediff: ' + (e.stdout || '') + (e.stderr || '') + e.message);
  }
}

// The canvas's own pixels against its size on the page, and the device's pixel ratio.
function canvasResolution(page) {
  return page.evaluate(() => {
    const c = document.querySelector('canvas');
    return {width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight, ratio: devicePixelRatio};
  });
}

// How many pairs of neighbouring pixels (side by side) of a screenshot differ
// by more than half the picture's range of brightness. A picture the browser
// scaled up twice has none: scaling by 2 halves every step between pixels;
// one drawn at the device's pixels has its edges' full steps.
async function sharpSteps(page, png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const g = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const {data, width: w, height: h} = g.getImageData(0, 0, bitmap.width, bitmap.height);
    const L = new Float32Array(w * h);
    let lo = 255, hi = 0;
    for (let i = 0; i < w * h; ++i) {
      L[i] = 0.299 * data[4 * i] + 0.587 * data[4 * i + 1] + 0.114 * data[4 * i + 2];
      lo = Math.min(lo, L[i]);
      hi = Math.max(hi, L[i]);
    }
    let n = 0;
    for (let y = 0; y < h; ++y)
      for (let x = 0; x + 1 < w; ++x) if (Math.abs(L[y * w + x + 1] - L[y * w + x]) > (hi - lo) / 2) ++n;
    return n;
  }, png.toString('base64'));
}

module.exports = {canvasResolution, sharpSteps, fillsTheScreen, lobbyShown, frameTimes, balance, TILE_CENTRES, CONTROL, BALANCE_BOX, frameLayout, pagePoint,
  sceneClip, clickScene, tapScene, longPressScene, holdSpace, storedFiles, keepStoredFiles, storedHistory};
