'use strict';
// A player on a phone: landscape, by touch. A tap opens a game, taps play a
// spin and take it, one long press starts auto play; held upright the page
// shows the notice to turn the phone, and the game comes back once turned.
const os = require('node:os');
const path = require('node:path');
const {webDir, startTimeServer} = require('./lib/serve');
const {launch, PHONE_LANDSCAPE, PHONE_PORTRAIT} = require('./lib/browser');
const {needBuild, step, runSteps, assert, waitUntil} = require('./lib/run');
const {lobbyShown, balance, tapScene, longPressScene, TILE_CENTRES, CONTROL} = require('./lib/game');

needBuild(webDir());
const out = process.env.VS_OUT || path.join(os.tmpdir(), 'vs-web-phone-shots');
const START = CONTROL(7);
let server, browser, page;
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
  await page.goto(server.url);
  await lobbyShown(page);
  assert((await noticeShown(page)) === false, 'the portrait notice shows in landscape');
  await page.screenshot({path: path.join(out, 'phone-lobby.png')});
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
  const changes = new Set();
  await longPressScene(page, START, 2300);
  const end = Date.now() + 12000;
  while (Date.now() < end && changes.size < 3) {
    changes.add(String(await balance(page)));
    await page.waitForTimeout(200);
  }
  await page.screenshot({path: path.join(out, 'phone-auto.png')});
  assert(changes.size >= 3, 'auto play did not play round after round: balances ' + [...changes].join(', '));
});

step('held upright the page asks to turn the phone, and plays on once turned', async () => {
  const upright = await (await browser.newContext(PHONE_PORTRAIT)).newPage();
  await upright.goto(server.url);
  await waitUntil(async () => (await noticeShown(upright)) === true, 20000, 'the portrait notice');
  await upright.screenshot({path: path.join(out, 'phone-portrait.png')});
  await upright.setViewportSize(PHONE_LANDSCAPE.viewport);
  await waitUntil(async () => (await noticeShown(upright)) === false, 5000, 'the notice going once turned');
  await lobbyShown(upright);
});

runSteps(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});
