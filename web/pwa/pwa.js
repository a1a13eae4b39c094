// Lets the browser keep the game: after the first visit the service worker
// serves every file of the build, so the game starts with no network.
// window.vsOfflineReady settles once this build is kept (or cannot be).
window.vsOfflineReady = (async () => {
  if (!('serviceWorker' in navigator)) return false;
  try {
    await navigator.serviceWorker.register('sw.js');
    await navigator.serviceWorker.ready;
    return true;
  } catch (e) {
    console.warn('the game cannot be kept for offline play: ' + e);
    return false;
  }
})();
