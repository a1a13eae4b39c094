'use strict';
// The maths is one: a short simulated run of every game by the par-sheet
// tool built for the browser (run under node) gives the same result as the
// desktop's build, every sum and figure the same double, bit for bit. Only
// the speed may differ. VS_WEB_PARSHEET names the browser build of the tool
// (skipped when there is none), VS_PARSHEET the desktop's.
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {ROOT} = require('./lib/serve');
const {SKIP, step, runSteps, assert} = require('./lib/run');

const web = process.env.VS_WEB_PARSHEET || path.join(ROOT, 'build/web-build/tools/varento-parsheet.js');
const native = process.env.VS_PARSHEET;
if (!fs.existsSync(web)) {
  console.log(`skipped: no browser build of the par-sheet tool at ${web}`);
  process.exit(SKIP);
}
const GAMES = ['lumarel', 'fervelo', 'varento', 'tessaril', 'dukarim', 'brasko'];
const SPINS = process.env.VS_MATHS_SPINS || '100000';

// Every leaf of a JSON value with its path, numbers as their exact bits.
function leaves(value, at = '', out = new Map()) {
  if (value !== null && typeof value === 'object') {
    for (const [k, v] of Object.entries(value)) leaves(v, at + '/' + k, out);
  } else if (typeof value === 'number') {
    const b = Buffer.alloc(8);
    b.writeDoubleBE(value);
    out.set(at, b.toString('hex') + ` (${value})`);
  } else {
    out.set(at, JSON.stringify(value));
  }
  return out;
}

const run = (cmd, args) => JSON.parse(execFileSync(cmd, args, {stdio: ['ignore', 'pipe', 'pipe'],
  env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0'}, maxBuffer: 64 << 20}).toString());

for (const game of GAMES) {
  step(`${game}: ${SPINS} spins in the browser build are the desktop's`, async () => {
    const args = [game, SPINS, '--seed', '20270103', '--json', '--quiet', '--threads', '1'];
    const a = run(native, args);
    const b = run(process.execPath, [web, ...args]);
    delete a.speed;
    delete b.speed;
    const la = leaves(a), lb = leaves(b);
    const differ = [...new Set([...la.keys(), ...lb.keys()])].filter((k) => la.get(k) !== lb.get(k));
    assert(differ.length === 0, differ.slice(0, 8).map((k) => `${k}: desktop ${la.get(k)}, browser ${lb.get(k)}`).join('\n'));
    assert(la.size > 20, 'the result holds too little to compare');
  });
}

runSteps();
