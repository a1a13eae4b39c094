'use strict';
// A plain web server serves the build too: a private nginx (Debian's package)
// on a loopback port, configured as the README shows, serves it under /play/
// with the time at the root; the types and headers arrive and the lobby appears.
// VS_WEB_DIR chooses the build; without it a stand-in build is served.
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {ROOT, webDir, startNginx} = require('./lib/serve');
const {launch, DESKTOP} = require('./lib/browser');
const {needBuild, step, runSteps, assert, assertEqual, waitUntil} = require('./lib/run');

const source = process.env.VS_WEB_DIR ? needBuild(webDir()) : null;
let folder = source;
if (!source) {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vs-nginx-site-'));
  fs.chmodSync(folder, 0o755);  // nginx's workers read it as another user
  fs.cpSync(path.join(__dirname, 'standin'), folder, {recursive: true});
  execFileSync(path.join(ROOT, 'scripts/web-pwa.sh'), [folder], {stdio: 'pipe'});
}

let server, browser;
step('nginx sends the types and the isolation headers', async () => {
  server = await startNginx({folder});
  const time = await fetch(server.origin + '/');
  assert(/^\d+\n$/.test(await time.text()), 'the root is not the time');
  const expect = {'index.html': 'text/html', 'manifest.webmanifest': 'application/manifest+json', 'sw.js': 'javascript'};
  for (const f of fs.readdirSync(folder)) if (f.endsWith('.wasm')) expect[f] = 'application/wasm';
  for (const [file, type] of Object.entries(expect)) {
    const r = await fetch(server.url + file);
    assertEqual(r.status, 200, file);
    assert((r.headers.get('content-type') || '').includes(type), `${file} came as ${r.headers.get('content-type')}`);
    assertEqual(r.headers.get('cross-origin-opener-policy'), 'same-origin', file + ' COOP');
    assertEqual(r.headers.get('cross-origin-embedder-policy'), 'require-corp', file + ' COEP');
  }
  assertEqual((await fetch(server.url + '../secret')).status, 404, 'a path outside /play/');
});

step('the lobby appears through nginx', async () => {
  browser = await launch();
  const page = await (await browser.newContext(DESKTOP)).newPage();
  await page.goto(server.url);
  await waitUntil(() => page.evaluate(() => window.vsReady === true), 30000, 'the lobby\'s first frame');
  assert(await page.evaluate(() => window.vsOfflineReady), 'the service worker was not installed');
});

runSteps(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  if (!source) fs.rmSync(folder, {recursive: true, force: true});
});
