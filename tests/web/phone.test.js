'use strict';
// A player on a phone: landscape, by touch. A tap opens a game, taps play a
// spin and take it, one long press starts auto play; held upright the page
// shows the notice to turn the phone, and the game comes back once turned.
const os = require('node:os');
const path = require('node:path');
const {webDir, startTimeServer} = require('./lib/serve');
const {launch, PHONE_LANDSCAPE, PHONE_PORTRAIT} = require('./lib/browser');
const {needBuild, step, runSteps, assert, waitUntil} = require('./lib/run');
const {lobbyShown, balance, tapScene, longPressScene, fillsTheScreen, canvasResolution, sharpSteps, TILE_CENTRES,
  CONTROL} = require('./lib/game');

needBuild(webDir());
const out = process.env.VS_OUT || path.join(os.tmpdir(), 'vs-web-phone-shots');
const START = CONTROL(7);
let server, browser, page;
let saves = 0;  // saves the page announced
// The picture fills the screen at the device's pixels, not scaled up by the
// browser: the canvas has twice the CSS pixels and the screenshot (taken at
// the device's pixels) has edges as sharp as they come.
async function drawnAtDevicePixels(p, shot) {
  const r = await canvasResolution(p);
  assert(r.ratio === 2 && r.width === Math.floor(r.cssWidth * 2) && r.height === Math.floor(r.cssHeight * 2),
    `the canvas has ${r.width} x ${r.height} pixels for ${r.cssWidth} x ${r.cssHeight} CSS pixels at ratio ${r.ratio}`);
  const png = await p.screenshot({path: path.join(out, shot)});
  const sharp = await sharpSteps(p, png);
  assert(sharp >= 1000, `the picture is blurred: ${sharp} sharp steps between pixels (${shot})`);
  assert(await fillsTheScreen(p, process.env.VS_IMAGEDIFF, out), `the picture does not fill the screen (${shot})`);
}
const noticeShown = (p) => p.evaluate(() => {
  const n = document.getElementById('vs-turn');
  if (!n) return null;
  const s = getComputedStyle(n);
  return s.display !== 'none' && s.visibility !== 'hidden' && n.getBoundingClientRect().height > 0;
});

step('held sideways the lobby fills the screen and a tap opens a game', async () => {
  server = await startTimeServer({folder: webDir()});
  browser = await launch();
  page = await (await browser.newContext(PHONE_LANDSCAPE)).newPage();
  page.on('console', (m) => {
    if (m.text().startsWith('vs-save\tissue\t')) ++saves;
  });
  // Chosen draws, so that the tapped rounds end as the steps below expect.
  await page.goto(server.url + '?logsaves=1&seed=2');
  await lobbyShown(page);
  assert((await noticeShown(page)) === false, 'the portrait notice shows in landscape');
  await drawnAtDevicePixels(page, 'phone-lobby.png');
  await tapScene(page, TILE_CENTRES[2]);
  await page.waitForTimeout(1500);
  await page.screenshot({path: path.join(out, 'phone-game.png')});
});

step('taps play a spin and take it; a long press starts auto play', async () => {
  const before = Number(await balance(page));
  await tapScene(page, START);
  await waitUntil(async () => Number(await balance(page)) !== before, 10000, 'a tapped spin taking its stake');
  await page.waitForTimeout(4000);
  await tapScene(page, START);  // take
  await page.waitForTimeout(2000);
  // Every round stores the account as it begins: auto play is saves coming
  // one after another with no further touch (free games, if the spin won
  // some, are played the same way).
  await page.screenshot({path: path.join(out, 'phone-taken.png')});
  // A win still waiting takes the first long press (as it takes a tap), so
  // a player holds again; auto play then needs no further touch.
  let playing = false;
  for (let attempt = 0; attempt < 3 && !playing; ++attempt) {
    await longPressScene(page, START, 2300);
    const from = saves;
    playing = await waitUntil(() => saves - from >= 3, 12000, 'three rounds of auto play').catch(() => false);
  }
  await page.screenshot({path: path.join(out, 'phone-auto.png')});
  assert(playing, 'no long press started auto play (phone-auto.png)');
});

step('held upright the page asks to turn the phone, and plays on once turned', async () => {
  const upright = await (await browser.newContext(PHONE_PORTRAIT)).newPage();
  await upright.goto(server.url);
  await waitUntil(async () => (await noticeShown(upright)) === true, 20000, 'the portrait notice');
  await upright.screenshot({path: path.join(out, 'phone-portrait.png')});
  // Drawn upright first, so that turning resizes a picture already there.
  await lobbyShown(upright);
  await upright.setViewportSize(PHONE_LANDSCAPE.viewport);
  await waitUntil(async () => (await noticeShown(upright)) === false, 5000, 'the notice going once turned');
  await upright.waitForTimeout(500);
  await drawnAtDevicePixels(upright, 'phone-turned.png');
});

runSteps(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});
