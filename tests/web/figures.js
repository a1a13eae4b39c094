'use strict';
// Prints the browser build's figures (not a test; the README quotes them):
// the transfer size of the page, script, module and data, compressed; the
// first lobby frame after opening the address in headless Chromium, from a
// cold and from a warm cache; and the frame interval while the reels spin.
//   node tests/web/figures.js [BUILD_DIR]   (scripts/web-figures.sh builds and calls it)
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {startTimeServer, webDir} = require('./lib/serve');
const {launch, DESKTOP} = require('./lib/browser');
const {lobbyShown, clickScene, holdSpace, TILE_CENTRES} = require('./lib/game');

const dir = path.resolve(process.argv[2] || webDir());
const MB = 1024 * 1024;
const mb = (n) => (n / MB).toFixed(2) + ' MB';
const kb = (n) => (n / 1024).toFixed(1) + ' kB';

function sizes() {
  const kinds = {page: /\.html$/, script: /\.js$/, module: /\.wasm$/, data: /\.data$/};
  const rows = [];
  const total = {raw: 0, gzip: 0, brotli: 0};
  for (const [kind, re] of Object.entries(kinds)) {
    for (const f of fs.readdirSync(dir).filter((n) => re.test(n)).sort()) {
      const bytes = fs.readFileSync(path.join(dir, f));
      const gzip = zlib.gzipSync(bytes, {level: 9}).length;
      const brotli = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
      rows.push({kind, f, raw: bytes.length, gzip, brotli});
      total.raw += bytes.length; total.gzip += gzip; total.brotli += brotli;
    }
  }
  console.log('Transfer sizes (raw / gzip -9 / brotli 11):');
  for (const r of rows) console.log(`  ${r.kind.padEnd(7)} ${r.f.padEnd(28)} ${kb(r.raw).padStart(10)} ${kb(r.gzip).padStart(10)} ${kb(r.brotli).padStart(10)}`);
  console.log(`  ${'all'.padEnd(36)} ${mb(total.raw).padStart(10)} ${mb(total.gzip).padStart(10)} ${mb(total.brotli).padStart(10)}`);
  const module = rows.filter((r) => r.kind === 'module').reduce((a, r) => a + r.gzip, 0);
  console.log(`  all, gzip: ${mb(total.gzip)} (at most 8 MB: ${total.gzip <= 8 * MB ? 'yes' : 'NO'}); ` +
    `the module alone, gzip: ${mb(module)} (at most 4 MB: ${module <= 4 * MB ? 'yes' : 'NO'})`);
}

function p(values, q) {
  const s = values.slice().sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil(q * s.length) - 1)];
}

async function firstFrames(server) {
  const browser = await launch();
  const cold = [], warm = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext(DESKTOP);  // a fresh profile: nothing cached
    const page = await context.newPage();
    const t0 = Date.now();
    await page.goto(server.url, {waitUntil: 'commit'});
    const at = await lobbyShown(page);
    cold.push(at !== null ? at : Date.now() - t0);
    await page.evaluate(() => window.vsOfflineReady);
    const t1 = Date.now();
    await page.reload({waitUntil: 'commit'});
    const again = await lobbyShown(page);
    warm.push(again !== null ? again : Date.now() - t1);
    await context.close();
  }
  await browser.close();
  const med = (v) => p(v, 0.5).toFixed(0);
  console.log(`First lobby frame (median of 5; ms since the navigation began): cold ${med(cold)} ms ` +
    `(under 1500: ${p(cold, 0.5) < 1500 ? 'yes' : 'NO'}), warm ${med(warm)} ms (under 700: ${p(warm, 0.5) < 700 ? 'yes' : 'NO'})`);
  console.log(`  cold runs: ${cold.map((v) => v.toFixed(0)).join(', ')}; warm runs: ${warm.map((v) => v.toFixed(0)).join(', ')}`);
}

// One 8 s stretch of auto play in the reference game: the frame intervals
// while the reels spin, and those of every presented frame; null when too
// few frames came.
async function spinOnce(server, browserArgs) {
  const browser = await launch(browserArgs);
  const page = await (await browser.newContext(DESKTOP)).newPage();
  await page.goto(server.url);
  await lobbyShown(page);
  await clickScene(page, TILE_CENTRES[1]);
  await page.waitForTimeout(1500);
  await holdSpace(page, 2300);
  const from = await page.evaluate(() => performance.now());
  await page.waitForTimeout(8000);
  const {stamps, glides} = await page.evaluate(() => ({stamps: window.vsFrames.slice(), glides: window.vsFrameGlides.slice()}));
  await browser.close();
  const spinning = [], all = [];
  for (let i = 1; i < stamps.length; ++i) {
    if (stamps[i - 1] < from) continue;
    const gap = stamps[i] - stamps[i - 1];
    // A frame that goes on with a glide ends an interval in which the
    // reels moved: the spinning figure. The page draws only what changes: a
    // frame that starts a glide follows a still screen (auto play starts the
    // next round some 30 to 40 ms after the reels land), a win's animations
    // play at the stage's 30 frames a second, on its timer, and between
    // rounds the page may draw nothing for a while; all presented frames,
    // pauses of 100 ms or more left out, are the second figure.
    if (glides[i]) spinning.push(gap);
    if (gap < 100) all.push(gap);
  }
  return spinning.length < 10 ? null : {spinning, all};
}

const describe = (gaps) => `${gaps.length} intervals, median ${p(gaps, 0.5).toFixed(1)} ms ` +
  `(${(1000 / p(gaps, 0.5)).toFixed(0)} frames/s), p99 ${p(gaps, 0.99).toFixed(1)} ms, longest ` +
  `${Math.max(...gaps).toFixed(1)} ms, ${((100 * gaps.filter((g) => g >= 20).length) / gaps.length).toFixed(1)} % at 20 ms or more`;

// The frame interval while spinning, three runs in each of two set-ups of
// headless Chromium: its software GPU (as the tests run it), and no GPU
// process at all (a machine without a GPU; the page's canvas is 2D then).
async function spinning(server) {
  console.log('Frame interval while the reels spin (8 s of auto play a run):');
  for (const [name, args] of [['software GPU', []], ['no GPU process (--disable-gpu)', ['--disable-gpu']]]) {
    const p99s = [], allP99s = [];
    for (let run = 0; run < 3; ++run) {
      const gaps = await spinOnce(server, args);
      if (!gaps) continue;
      p99s.push(p(gaps.spinning, 0.99));
      allP99s.push(p(gaps.all, 0.99));
      console.log(`  ${name}, run ${run + 1}: spinning: ${describe(gaps.spinning)}`);
      console.log(`    every presented frame: ${describe(gaps.all)}`);
    }
    if (p99s.length) {
      const med = p(p99s, 0.5);
      console.log(`  ${name}: spinning p99, median of the runs ${med.toFixed(1)} ms (under 20: ${med < 20 ? 'yes' : 'NO'}), ` +
        `runs ${p99s.map((v) => v.toFixed(1)).join(', ')}; every presented frame's p99, median ` +
        `${p(allP99s, 0.5).toFixed(1)} ms, runs ${allP99s.map((v) => v.toFixed(1)).join(', ')}`);
    }
  }
}

(async () => {
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`no browser build in ${dir}`);
    process.exit(1);
  }
  const os = require('node:os');
  console.log(`Browser build in ${dir}; Chromium headless, software GPU, on ${os.cpus().length} cores, ` +
    `load average ${os.loadavg()[0].toFixed(1)}`);
  sizes();
  const server = await startTimeServer({folder: dir});
  try {
    await firstFrames(server);
    await spinning(server);
  } finally {
    await server.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
