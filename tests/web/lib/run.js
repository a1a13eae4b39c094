'use strict';
// A small runner for the browser tests: named steps run in turn, a failed
// one is reported with its error and the script fails; without a browser
// build to test the script is skipped (exit status 77, which CTest counts
// as skipped).
const fs = require('node:fs');
const path = require('node:path');
const {webDir} = require('./serve');

const SKIP = 77;

function needBuild(dir = webDir()) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.log(`skipped: no browser build in ${dir} (scripts/build-web.sh makes it)`);
    process.exit(SKIP);
  }
  if (!fs.existsSync(path.join(dir, 'sw.js'))) {
    console.log(`skipped: the build in ${dir} is not made installable (scripts/web-pwa.sh)`);
    process.exit(SKIP);
  }
  return dir;
}

const steps = [];
function step(name, fn) {
  steps.push({name, fn});
}

// Runs every step; cleanup runs whatever happened. Steps after a failure
// are not run: they build on the ones before.
async function runSteps(cleanup = async () => {}) {
  let failed = false;
  const t0 = Date.now();
  for (const s of steps) {
    const started = Date.now();
    try {
      await s.fn();
      console.log(`ok   ${s.name} (${Date.now() - started} ms)`);
    } catch (e) {
      console.log(`FAIL ${s.name}: ${e && e.stack ? e.stack : e}`);
      failed = true;
      break;
    }
  }
  try {
    await cleanup();
  } catch (e) {
    console.log('cleanup failed: ' + e);
    failed = true;
  }
  console.log(`${failed ? 'failed' : 'passed'} in ${Date.now() - t0} ms`);
  process.exit(failed ? 1 : 0);
}

function assert(cond, message) {
  if (!cond) throw new Error(message);
}

function assertEqual(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}: expected ${e}, got ${a}`);
}

// Polls fn until it gives a truthy value; that value, or an error after ms.
async function waitUntil(fn, ms, what) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`${what} did not happen within ${ms} ms`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

module.exports = {SKIP, needBuild, step, runSteps, assert, assertEqual, waitUntil};
