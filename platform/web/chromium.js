// Starts Debian's Chromium headless for the page's tools, through puppeteer-core, which drives
// the browser it is given and never downloads one of its own.
'use strict';
const puppeteer = require('puppeteer-core');

function launch(userDataDir) {
  const args = ['--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--disable-gpu'];
  // Chromium's sandbox refuses to run as root; a user's run keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                            headless: true, userDataDir, args });
}

module.exports = { launch };
