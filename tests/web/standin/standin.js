'use strict';
window.vsFrames = [];
window.vsReady = false;
const ctx = document.getElementById('canvas').getContext('2d');
function frame(t) {
  ctx.fillStyle = '#3a0d2a';
  ctx.fillRect(0, 0, 800, 600);
  ctx.fillStyle = '#f0c050';
  ctx.fillRect((t / 4) % 800, 280, 40, 40);
  window.vsFrames.push(performance.now());
  if (window.vsFrames.length > 2000) window.vsFrames.shift();
  window.vsReady = true;
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
// As the game does: the time from the origin's root, and on failure a
// message and another try.
async function sync() {
  try {
    const r = await fetch('/', {cache: 'no-store'});
    document.getElementById('clock').textContent = 'time: ' + (await r.text()).trim();
  } catch (e) {
    document.getElementById('clock').textContent = 'time: Error while connecting time server';
    console.log('Error while connecting time server: ' + e);
    setTimeout(sync, 1000);
  }
}
sync();
