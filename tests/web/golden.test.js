'use strict';
// Golden pictures in the browser: the lobby and the reference game's page,
// drawn by the browser build at 800 x 600 on the golden scripts' time and
// draws (the time server answers 1700000000, the draws start from seed 1),
// compared with the desktop's golden pictures within the golden tolerance.
// The page runs on real time, so each is shot over a short while and the
// shot nearest the golden one counts: the lobby's countdown shows the
// golden's second for one second of it.
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {webDir, startTimeServer} = require('./lib/serve');
const {launch, DESKTOP} = require('./lib/browser');
const {needBuild, step, runSteps, assert} = require('./lib/run');
const {lobbyShown, clickScene, TILE_CENTRES} = require('./lib/game');

needBuild(webDir());
const GOLDEN = process.env.VS_GOLDEN_DIR;
const IMAGEDIFF = process.env.VS_IMAGEDIFF;
const TOLERANCE = process.env.VS_GOLDEN_TOLERANCE || '8';
const MAX_SHARE = process.env.VS_GOLDEN_MAX_SHARE || '0.0001';
const out = process.env.VS_OUT || fs.mkdtempSync(path.join(os.tmpdir(), 'vs-web-golden-'));
fs.mkdirSync(path.join(out, 'diff'), {recursive: true});
let server, browser, page;

// Compares one shot; {same, text}.
function compare(golden, shot, diff) {
  try {
    const text = execFileSync(IMAGEDIFF, [golden, shot, '--diff', diff, '--tolerance', TOLERANCE, '--max-share', MAX_SHARE],
      {stdio: 'pipe', env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0'}}).toString();
    return {same: true, text};
  } catch (e) {
    return {same: false, text: String(e.stdout || '') + String(e.stderr || '')};
  }
}

// Shoots the canvas for up to ms and stops at the first shot like the golden one.
async function matchesGolden(name, ms) {
  const golden = path.join(GOLDEN, name);
  const end = Date.now() + ms;
  let last = '';
  for (let i = 0; Date.now() < end; ++i) {
    const shot = path.join(out, `${path.parse(name).name}-${i}.png`);
    await page.locator('canvas').first().screenshot({path: shot});
    const r = compare(golden, shot, path.join(out, 'diff', `${path.parse(name).name}-${i}.png`));
    if (r.same) {
      console.log(`${name}: shot ${i} is alike: ${r.text.trim()}`);
      return;
    }
    last = `shot ${i}: ${r.text.trim()}`;
    await page.waitForTimeout(150);
  }
  throw new Error(`${name}: no shot within ${ms} ms is like the golden picture; the last: ${last} (shots and diffs in ${out})`);
}

step('the lobby is its golden picture', async () => {
  assert(GOLDEN && IMAGEDIFF, 'VS_GOLDEN_DIR and VS_IMAGEDIFF must name the golden folder and varento-imagediff');
  server = await startTimeServer({folder: webDir(), fixedTime: 1700000000});
  browser = await launch();
  page = await (await browser.newContext(DESKTOP)).newPage();
  await page.goto(server.url + '?seed=1');
  await lobbyShown(page);
  await matchesGolden('lobby.png', 4000);
});

step('the reference game\'s page is its golden picture', async () => {
  await clickScene(page, TILE_CENTRES[1]);
  await page.waitForTimeout(200);
  await matchesGolden('lumarel_idle.png', 3000);
});

runSteps(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});
