'use strict';
// A player at a desktop browser: the lobby appears, a click on a tile opens
// its game, a spin is played and taken, and after a reload the balance and
// the round history are as stored; a second tab of the game is refused.
const os = require('node:os');
const path = require('node:path');
const {webDir, startTimeServer} = require('./lib/serve');
const {launch, DESKTOP} = require('./lib/browser');
const {needBuild, step, runSteps, assert, assertEqual, waitUntil} = require('./lib/run');
const {lobbyShown, balance, clickScene, sceneClip, fillsTheScreen, TILE_CENTRES, BALANCE_BOX, storedHistory} = require('./lib/game');

needBuild(webDir());
const historyTool = process.env.VS_HISTORY;
const scratch = path.join(os.tmpdir(), `vs-web-play-${process.pid}`);
let server, browser, context, page, shown, rows;
const starts = [];  // the account record each start of the page read
const out = process.env.VS_OUT || path.join(os.tmpdir(), 'vs-web-play-shots');

step('the lobby appears', async () => {
  server = await startTimeServer({folder: webDir()});
  browser = await launch();
  context = await browser.newContext(DESKTOP);
  page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.text().startsWith('vs-save\tstart\t')) starts.push(m.text().split('\t')[2]);
  });
  // Chosen draws: a first spin that awards no free games, which would hold the page.
  await page.goto(server.url + '?logsaves=1&seed=3');
  await lobbyShown(page);
  await page.screenshot({path: path.join(out, 'lobby.png')});
  assert(await fillsTheScreen(page, process.env.VS_IMAGEDIFF, out), 'the lobby does not fill the window (lobby.png)');
  assertEqual(errors, [], 'errors on the page');
  // A fresh account is stored soon after the start.
  shown = await waitUntil(async () => {
    const b = await balance(page);
    return b === null || b === undefined ? null : String(b);
  }, 10000, 'the new account being stored');
});

step('a click on a tile opens its game; a spin is played and taken', async () => {
  await clickScene(page, TILE_CENTRES[1]);
  await page.waitForTimeout(1500);
  await page.screenshot({path: path.join(out, 'game.png')});
  const before = Number(await balance(page));
  await page.keyboard.press('Space');  // spin
  await waitUntil(async () => Number(await balance(page)) !== before, 10000, 'the stake leaving the balance');
  await page.waitForTimeout(4000);     // the reels stop, a win is presented
  await page.keyboard.press('Space');  // take the win (with none, the next spin)
  await page.waitForTimeout(6000);
  await page.screenshot({path: path.join(out, 'game-after-spin.png')});
  shown = await balance(page);
});

// The lobby's balance box, as the player reads it.
const balanceBox = async () => page.screenshot({clip: await sceneClip(page, BALANCE_BOX)});

step('after a reload the balance and the round history are as stored', async () => {
  await page.keyboard.press('Escape');  // back to the lobby
  await page.waitForTimeout(1500);
  const before = await balanceBox();
  rows = await storedHistory(context, server.origin, historyTool, scratch);
  assert(rows.length > 0, 'no round was stored');
  await page.reload();
  await lobbyShown(page);
  await page.waitForTimeout(500);
  const after = await balanceBox();
  require('node:fs').writeFileSync(path.join(out, 'balance-before-reload.png'), before);
  require('node:fs').writeFileSync(path.join(out, 'balance-after-reload.png'), after);
  assert(before.equals(after), 'the lobby shows another balance after the reload (balance-*-reload.png)');
  assertEqual(starts.length, 2, 'starts of the page');
  assertEqual(starts[1].split('#')[0], String(shown), 'the balance the reloaded page started on');
  assertEqual(Number(starts[1].split('#')[0]), rows[rows.length - 1].balance_after, 'the balance against the last stored round');
  const again = await storedHistory(context, server.origin, historyTool, scratch);
  assertEqual(again, rows, 'the stored rounds after the reload');
});

step('a second tab is refused while the first plays, and starts once that one is closed', async () => {
  const second = await context.newPage();
  await second.goto(server.url);
  await waitUntil(() => second.evaluate(() => window.vsState === 'waiting-lock'), 15000, 'the second tab\'s refusal');
  await second.screenshot({path: path.join(out, 'second-tab.png')});
  assert(!(await second.evaluate(() => window.vsReady === true)), 'the second tab drew the lobby');
  assert(!(await page.evaluate(() => window.vsState === 'waiting-lock')), 'the first tab was refused too');
  await page.close();
  await lobbyShown(second, 15000);
  await second.close();
});

runSteps(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  require('node:fs').rmSync(scratch, {recursive: true, force: true});
});
