'use strict';
// Offline after the first visit: the service worker keeps the build, the
// game starts with the server gone, the clock fails as on the desktop (its
// message, then another try) and play goes on; a new build replaces the kept one.
// VS_WEB_DIR chooses the build (a copy of it is served, the build is not touched).
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {ROOT, webDir, startTimeServer} = require('./lib/serve');
const {launch, DESKTOP} = require('./lib/browser');
const {needBuild, step, runSteps, assert, assertEqual, waitUntil} = require('./lib/run');
const {clickScene, TILE_CENTRES} = require('./lib/game');

const source = process.env.VS_WEB_DIR ? webDir() : null;
if (source && !fs.existsSync(path.join(source, 'index.html'))) needBuild(source);
const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'vs-offline-'));
fs.cpSync(source || path.join(__dirname, 'standin'), copy, {recursive: true});
const pwa = () => execFileSync(path.join(ROOT, 'scripts/web-pwa.sh'), [copy], {stdio: 'pipe'}).toString();
pwa();

let browser, context, page, server, port;
const logs = [];
const cacheNames = () => page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('varento-slots-')));
const keptFiles = () => page.evaluate(async () => {
  const c = await caches.open((await caches.keys()).find((n) => n.startsWith('varento-slots-')));
  return (await c.keys()).map((r) => new URL(r.url).pathname.replace(/^\/play\//, '')).sort();
});
const listed = () => JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(copy, 'sw.js'), 'utf8'))[1]).sort();

step('the first visit keeps every file of the build', async () => {
  server = await startTimeServer({folder: copy});
  port = server.port;
  browser = await launch();
  context = await browser.newContext(DESKTOP);
  page = await context.newPage();
  page.on('console', (m) => logs.push(m.text()));
  await page.goto(server.url);
  assert(await page.evaluate(() => window.vsOfflineReady), 'the service worker was not installed');
  await waitUntil(() => page.evaluate(() => window.vsReady === true), 20000, 'the first frame');
  const files = await keptFiles();
  assertEqual(files, listed(), 'the kept files');
  for (const f of ['index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'])
    assert(files.includes(f), f + ' is not kept');
  assert(!files.includes('') && !files.includes('sw.js'), 'the worker or the time was kept');
});

step('the browser finds the game installable', async () => {
  const cdp = await context.newCDPSession(page);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  // The test's browser profile is a private one: that alone it may say.
  const errors0 = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
  assertEqual(errors0, [], 'installability errors');
  const {errors, data} = await cdp.send('Page.getAppManifest');
  assertEqual(errors, [], 'manifest errors');
  const manifest = JSON.parse(data);
  assertEqual([manifest.display, manifest.orientation], ['fullscreen', 'landscape'], 'display and orientation');
  await cdp.detach();
});

step('with the server gone the game starts from the kept build', async () => {
  await server.stop();
  logs.length = 0;
  await page.reload();
  await waitUntil(() => page.evaluate(() => window.vsReady === true), 20000, 'the first frame offline');
  // The clock's failure is reported as on the desktop, and asked again.
  await waitUntil(() => logs.some((l) => l.includes('Error while connecting time server')), 30000,
    'the time server\'s failure message');
  // Play goes on: a game opens (the page draws anew).
  const frames = await page.evaluate(() => window.vsFrames.length);
  await clickScene(page, TILE_CENTRES[1]);
  await waitUntil(() => page.evaluate((n) => window.vsFrames.length > n, frames), 5000, 'a frame after the click');
});

step('a new build replaces the kept one', async () => {
  const [before] = await cacheNames();
  fs.appendFileSync(path.join(copy, 'index.html'), '\n<!-- a new build -->\n');
  pwa();
  server = await startTimeServer({folder: copy, port});
  await page.reload();
  await waitUntil(async () => {
    const names = await cacheNames();
    return names.length === 1 && names[0] !== before;
  }, 20000, 'the new build\'s cache replacing the old');
  await page.reload();
  const html = await page.evaluate(async () => (await fetch('index.html')).text());
  assert(html.includes('a new build'), 'the old index is still served');
});

runSteps(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  fs.rmSync(copy, {recursive: true, force: true});
});
