'use strict';
// The system's Chromium, headless, driven through playwright-core.
const {chromium} = require('playwright-core');

const EXECUTABLE = process.env.VS_CHROMIUM || '/usr/bin/chromium';

function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: EXECUTABLE,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required', ...extraArgs],
  });
}

const DESKTOP = {viewport: {width: 800, height: 600}, deviceScaleFactor: 1};
// A phone held sideways: a small landscape screen, touch, twice the pixels.
const PHONE_LANDSCAPE = {viewport: {width: 844, height: 390}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const PHONE_PORTRAIT = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

module.exports = {launch, DESKTOP, PHONE_LANDSCAPE, PHONE_PORTRAIT};
