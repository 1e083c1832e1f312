// Saves a screenshot of the web page as a phone shows it: scripts/web --screenshot FILE ...
//   node page_shot.js PAGE_FOLDER FILE WIDTHxHEIGHT[@RATIO] SECONDS [QUERY]
// Waits until the game has run SECONDS of game time, then saves the viewport as a PNG.
'use strict';
const os = require('os');
const fs = require('fs');
const path = require('path');
const { launch } = require('./chromium.js');
const { serve } = require('./serve.js');

async function main() {
  const [pageDir, file, size, seconds, query = ''] = process.argv.slice(2);
  const m = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/.exec(size || '');
  if (!file || !m || !(Number(seconds) >= 0)) {
    console.error('usage: node page_shot.js PAGE_FOLDER FILE WIDTHxHEIGHT[@RATIO] SECONDS [QUERY]');
    process.exit(2);
  }
  const viewport = { width: Number(m[1]), height: Number(m[2]),
                     deviceScaleFactor: Number(m[3] || 1), isMobile: true, hasTouch: true };
  const server = await serve(pageDir, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'shelfsort-chromium-'));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(`http://127.0.0.1:${server.address().port}/${query ? '?' + query : ''}`);
    await page.evaluate(() => window.shelfsort.firstFrame);
    await page.waitForFunction((at) => window.shelfsort.state().time >= at, { timeout: 0 },
                               Number(seconds));
    await page.screenshot({ path: file });
    console.log(`screenshot of the page at ${size} saved to ${file}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`page_shot: ${error.message}`);
  process.exit(1);
});
