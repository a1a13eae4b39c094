'use strict';
// The money rule in the browser: the page is closed at random moments (most
// during auto play, some during start-up), on one game after another, and
// opened again on the same browser profile; every save the pages announced,
// every start and the store at the end are audited by the desktop kill
// test's checker (tests/killtest, WebSaveLog). VS_KILLS closes (30 by
// default), VS_KILL_SEED the moments, VS_KILL_KEEP keeps the folder.
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {webDir, startTimeServer} = require('./lib/serve');
const {launch, DESKTOP} = require('./lib/browser');
const {needBuild, step, runSteps, assert, waitUntil} = require('./lib/run');
const {lobbyShown, clickScene, holdSpace, keepStoredFiles, TILE_CENTRES} = require('./lib/game');

needBuild(webDir());
const KILLS = Number(process.env.VS_KILLS || 30);
let seed = Number(process.env.VS_KILL_SEED || 20270103);
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vs-web-kill-'));
const log = path.join(dir, 'saves.log');
const checker = process.env.VS_KILLTEST;

let server, browser, context;

const snapshot = (into) => keepStoredFiles(context, server.origin, into);

// One run: the page opened, the lobby, a game, auto play; closed at `moment`
// ms after auto play began (or after the page began to load, when early).
async function run(k, last) {
  fs.appendFileSync(log, `run\t${k}\n`);
  const page = await context.newPage();
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('vs-save\t')) fs.appendFileSync(log, text.slice('vs-save\t'.length) + '\n');
  });
  const early = !last && k % 5 === 4;
  const moment = early ? 200 + random() * 1500 : 500 + random() * 4500;
  // As the desktop's kill script: Space held for auto play, and held again
  // every few seconds (a win waiting takes a hold; auto play ignores it).
  let firstHold;
  const held = new Promise((r) => (firstHold = r));
  const playing = (async () => {
    await page.goto(server.url + '?logsaves=1');
    await lobbyShown(page);
    await page.waitForTimeout(100);
    await clickScene(page, TILE_CENTRES[k % 6]);
    await page.waitForTimeout(800);
    for (;;) {
      await holdSpace(page);
      firstHold();
      await page.waitForTimeout(1800);
    }
  })();
  playing.catch(() => firstHold());  // closed (or failed) before the first hold
  if (early) {
    await new Promise((r) => setTimeout(r, moment));
  } else {
    await held;
    await new Promise((r) => setTimeout(r, last ? 8000 : moment));
  }
  if (last) {
    // The last page ends by itself: every save it announced is stored first.
    await waitUntil(() => {
      const lines = fs.readFileSync(log, 'utf8').split('\n');
      const mine = lines.slice(lines.lastIndexOf(`run\t${k}`));
      const issued = mine.filter((l) => l.startsWith('issue\t')).map((l) => l.split('\t')[1]);
      return issued.length === 0 || mine.includes(`stored\t${issued[issued.length - 1]}`);
    }, 20000, 'the last page\'s saves being stored');
  }
  await page.close({runBeforeUnload: false});
  await playing.catch(() => {});  // a close ends the player's steps half-way
}

step(`${KILLS} pages closed during play, each opened again`, async () => {
  server = await startTimeServer({folder: webDir(), fixedTime: 1700000000});
  browser = await launch();
  context = await browser.newContext(DESKTOP);
  fs.writeFileSync(log, '');
  for (let k = 0; k <= KILLS; ++k) {
    if (k > 0) await snapshot(path.join(dir, `run-${k}`));
    await run(k, k === KILLS);
  }
  await snapshot(path.join(dir, 'end'));
  const text = fs.readFileSync(log, 'utf8');
  assert(/^issue\t/m.test(text), 'the pages announced no saves (is ?logsaves=1 honoured?)');
});

step('every save, start and the stored history pass the money audit', async () => {
  assert(checker && fs.existsSync(checker), 'VS_KILLTEST names no kill test binary: ' + checker);
  let out;
  try {
    out = execFileSync(checker, ['--gtest_filter=WebSaveLog.*', '--gtest_brief=1'],
      {env: {...process.env, VS_WEB_KILL_DIR: dir, ASAN_OPTIONS: 'detect_leaks=0'}, stdio: 'pipe'}).toString();
  } catch (e) {
    process.env.VS_KILL_KEEP = '1';  // the folder to look at
    throw new Error('the audit failed:\n' + (e.stdout || '') + (e.stderr || ''));
  }
  const summary = out.split('\n').find((l) => l.startsWith('runs '));
  console.log(summary || out);
  assert(summary, 'the audit did not run: ' + out);
});

runSteps(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  if (!process.env.VS_KILL_KEEP) fs.rmSync(dir, {recursive: true, force: true});
  else console.log('kept ' + dir);
});
