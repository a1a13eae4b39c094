'use strict';
// What the tests know of the page of the browser build: the hooks it offers
// (on window) and the ways a player reaches its pages. One place, so the
// tests read as a player's steps.
const {waitUntil} = require('./run');

// Resolves once the lobby's first frame is on the screen; the page's own
// time of that frame (ms since the navigation began) when it tells it.
async function lobbyShown(page, ms = 30000) {
  await waitUntil(() => page.evaluate(() => window.vsReady === true), ms, 'the lobby\'s first frame');
  return page.evaluate(() => (typeof window.vsReadyAt === 'number' ? window.vsReadyAt : null));
}

// The stamps (performance.now()) of the frames the page presented.
function frameTimes(page) {
  return page.evaluate(() => (window.vsFrames || []).slice());
}

function balance(page) {
  return page.evaluate(() => (typeof window.vsBalance === 'function' ? window.vsBalance() : null));
}

module.exports = {lobbyShown, frameTimes, balance};
