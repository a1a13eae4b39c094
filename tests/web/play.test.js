'use strict';
// A player at a desktop browser: the lobby appears, a click on a tile opens
// its game, a spin is played and taken, and after a reload the balance and
// the round history are as stored; a second tab of the game is refused.
const os = require('node:os');
const path = require('node:path');
const {webDir, startTimeServer} = require('./lib/serve');
const {launch, DESKTOP} = require('./lib/browser');
const {needBuild, step, runSteps, assert, assertEqual, waitUntil} = require('./lib/run');
const {lobbyShown, balance, clickScene, TILE_CENTRES, storedHistory} = require('./lib/game');

needBuild(webDir());
const historyTool = process.env.VS_HISTORY;
const scratch = path.join(os.tmpdir(), `vs-web-play-${process.pid}`);
let server, browser, context, page, shown, rows;
const out = process.env.VS_OUT || path.join(os.tmpdir(), 'vs-web-play-shots');

step('the lobby appears', async () => {
  server = await startTimeServer({folder: webDir()});
  browser = await launch();
  context = await browser.newContext(DESKTOP);
  page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(server.url);
  await lobbyShown(page);
  await page.screenshot({path: path.join(out, 'lobby.png')});
  assertEqual(errors, [], 'errors on the page');
  shown = await balance(page);
  assert(shown !== null && shown !== undefined, 'the page tells no balance');
});

step('a click on a tile opens its game; a spin is played and taken', async () => {
  await clickScene(page, TILE_CENTRES[1]);
  await page.waitForTimeout(1500);
  await page.screenshot({path: path.join(out, 'game.png')});
  const before = Number(await balance(page));
  await page.keyboard.press('Space');  // spin
  await waitUntil(async () => Number(await balance(page)) !== before, 10000, 'the stake leaving the balance');
  await page.waitForTimeout(4000);     // the reels stop, a win is presented
  await page.keyboard.press('Space');  // take
  await page.waitForTimeout(2500);
  await page.screenshot({path: path.join(out, 'game-after-spin.png')});
  shown = await balance(page);
});

step('after a reload the balance and the round history are as stored', async () => {
  rows = await storedHistory(context, server.origin, historyTool, scratch);
  assert(rows.length > 0, 'no round was stored');
  await page.reload();
  await lobbyShown(page);
  assertEqual(String(await balance(page)), String(shown), 'the balance after the reload');
  const again = await storedHistory(context, server.origin, historyTool, scratch);
  assertEqual(again, rows, 'the stored rounds after the reload');
});

step('a second tab is refused while the first plays', async () => {
  const second = await context.newPage();
  await second.goto(server.url);
  await waitUntil(() => second.evaluate(() => window.vsRefused === true), 15000, 'the second tab\'s refusal');
  await second.screenshot({path: path.join(out, 'second-tab.png')});
  assert(!(await second.evaluate(() => window.vsReady === true)), 'the second tab drew the lobby');
  await second.close();
  assert(!(await page.evaluate(() => window.vsRefused === true)), 'the first tab was refused too');
});

runSteps(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  require('node:fs').rmSync(scratch, {recursive: true, force: true});
});
