// The web page in headless Chromium: it fills a phone's screen, a finger and a mouse drag goods
// into another rack's slot, saves outlast a closed tab and a browser restart, and a damaged
// save starts a fresh one. Run by scripts/test-web:
//   node page_test.js PAGE_FOLDER SHOT_FOLDER SAVE_FILE
// SAVE_FILE is a preference database from an earlier session (current level 1, 123 coins).
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { launch } = require('./chromium.js');
const { serve } = require('./serve.js');

const [pageDir, shotDir, saveFile] = process.argv.slice(2);
const screenWidth = 1080;  // the game's logical screen; its height follows the viewport
const savePath = '/data/shelfsort/prefs.db';

let passed = 0, failed = 0;
async function check(name, body) {
  try {
    await body();
    passed++;
    console.log(`ok: ${name}`);
  } catch (error) {
    failed++;
    console.log(`FAILED: ${name}\n${error.stack || error}`);
  }
}

async function measure(name, body) {
  try {
    await body();
  } catch (error) {
    failed++;
    console.log(`FAILED: measuring ${name}\n${error.stack || error}`);
  }
}

// A page that plays: the game's output lines gathered, its first frame drawn.
// `init`, when given, is a function and its arguments run in the page before any of its scripts
// (a fixture standing in for the browser's storage). A page that fails to open is closed.
async function open(browser, url, viewport, init) {
  const page = await browser.newPage();
  const lines = [], types = {};
  page.on('console', (m) => {
    lines.push(m.text());
    (types[m.type()] = types[m.type()] || []).push(m.text());
  });
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  try {
    if (init) await page.evaluateOnNewDocument(...init);
    await page.setViewport(viewport);
    await page.goto(url);
    const firstFrameMs = await page.evaluate(() => window.shelfsort.firstFrame);
    return { page, lines, types, firstFrameMs, origin: new URL(url).origin + '/' };
  } catch (e) {
    await page.close();
    throw e;
  }
}

// A page opened at the board of a level (see open()).
async function openGameplay(browser, url, viewport, init) {
  const run = await open(browser, url, viewport, init);
  try {
    await run.page.waitForFunction(() => window.shelfsort.state().scene === 'Gameplay');
    return run;
  } catch (e) {
    await run.page.close();
    throw e;
  }
}

// Goes to the board of a level (the address's flags start it there, whatever the launch).
async function play(run, query) {
  run.lines.length = 0;
  await run.page.goto(run.origin + '?' + query);
  await run.page.evaluate(() => window.shelfsort.firstFrame);
  await run.page.waitForFunction(() => window.shelfsort.state().scene === 'Gameplay');
}

// Two animation frames: the game has stepped at least once in between.
function nextFrame(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}
async function frames(page, n) {
  for (let i = 0; i < n; i++) await nextFrame(page);
}
const state = (page) => page.evaluate(() => window.shelfsort.state());

// The logical screen (origin bottom-left, y up) letterboxed in the viewport, in CSS pixels.
function toPage(viewport, x, y, screenHeight) {
  const scale = Math.min(viewport.width / screenWidth, viewport.height / screenHeight);
  const left = (viewport.width - screenWidth * scale) / 2;
  const top = (viewport.height - screenHeight * scale) / 2;
  return { x: left + x * scale, y: top + (screenHeight - y) * scale };
}

// A move that lands a goods item in an empty front slot of another rack without completing a
// row there, with the target slot's position worked out from the goods beside it.
function chooseMove(s) {
  const front = s.goods.filter((g) => g.row === 'front');
  // A front row left empty takes its back row forward, which would fill the item's slot again.
  const leavesItsSlotEmpty = (g) =>
    s.racks[g.rack].front.filter((v) => v !== null).length > 1 ||
    s.racks[g.rack].back.every((v) => v === null);
  let spacing = null;
  for (const a of front) {
    const b = front.find((g) => g.rack === a.rack && g.slot !== a.slot);
    if (b) spacing = (b.x - a.x) / (b.slot - a.slot);
  }
  for (const [t, rack] of s.racks.entries()) {
    const beside = front.filter((g) => g.rack === t);
    if (beside.length === 0 || spacing === null) continue;
    for (const [slot, value] of rack.front.entries()) {
      if (value !== null) continue;
      const item = front.find((g) => g.rack !== t && leavesItsSlotEmpty(g) &&
          rack.front.filter((v) => v === g.value).length < rack.front.length - 1);
      if (!item) continue;
      const at = { x: beside[0].x + (slot - beside[0].slot) * spacing, y: beside[0].y };
      return { item, rack: t, slot, at };
    }
  }
  throw new Error('no move into another rack on this board: ' + JSON.stringify(s.racks));
}

// Press on the item, move across several frames, release over the slot; then the drop lands.
async function drag(page, viewport, move, input) {
  // The game's screen takes the canvas's shape, 9:16 to 9:21.
  const height = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return Math.min(2520, Math.max(1920, Math.round(1080 * c.height / c.width)));
  });
  const from = toPage(viewport, move.item.x, move.item.y, height);
  const to = toPage(viewport, move.at.x, move.at.y, height);
  const steps = 6;
  if (input === 'touch') await page.touchscreen.touchStart(from.x, from.y);
  else {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
  }
  await nextFrame(page);
  for (let i = 1; i <= steps; i++) {
    const x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
    if (input === 'touch') await page.touchscreen.touchMove(x, y);
    else await page.mouse.move(x, y);
    await nextFrame(page);
  }
  if (input === 'touch') await page.touchscreen.touchEnd();
  else await page.mouse.up();
  await frames(page, 45);
}

// The board once its goods have stopped moving (a level deals them in with a short flight).
async function settled(page) {
  const places = (s) => JSON.stringify(s.goods.map((g) => [g.x, g.y]));
  let last = await state(page);
  for (let tries = 0; tries < 60; tries++) {
    await frames(page, 10);
    const now = await state(page);
    if (places(now) === places(last)) return now;
    last = now;
  }
  throw new Error('the goods never came to rest');
}

async function checkDrag(page, viewport, input) {
  const before = await settled(page);
  assert.equal(before.scene, 'Gameplay');
  const move = chooseMove(before);
  await drag(page, viewport, move, input);
  const after = await state(page);
  assert.equal(after.racks[move.rack].front[move.slot], move.item.value,
               `${input}: item ${JSON.stringify(move.item)} did not land in rack ${move.rack} ` +
               `slot ${move.slot}: ${JSON.stringify(after.racks[move.rack])}`);
  assert.ok(after.goods.some((g) => g.rack === move.rack && g.row === 'front' &&
                                  g.slot === move.slot && g.value === move.item.value));
  assert.equal(after.racks[move.item.rack].front[move.item.slot], null,
               `${input}: the item's own slot is not empty`);
  const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
  assert.deepEqual(scrolled, [0, 0, 1], 'the page scrolled or zoomed under the finger');
}

async function checkFillsScreen(page, viewport) {
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight] };
  });
  const ratio = viewport.deviceScaleFactor;
  assert.deepEqual(canvas.css, [viewport.width, viewport.height]);
  assert.equal(canvas.width, Math.floor(viewport.width * ratio));
  assert.equal(canvas.height, Math.floor(viewport.height * ratio));
}

// The rows at the very top and bottom of the page's picture are the game's backdrop, not black
// bars: each row's mean brightness is well above black.
async function checkNoBars(page, viewport, file) {
  const shot = Buffer.from(await page.screenshot({ path: file })).toString('base64');
  const rows = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const mean = (y) => {
      const d = g.getImageData(0, y, c.width, 1).data;
      let sum = 0;
      for (let i = 0; i < d.length; i += 4) sum += d[i] + d[i + 1] + d[i + 2];
      return sum / (3 * c.width);
    };
    return [0, 1, 2, c.height - 3, c.height - 2, c.height - 1].map(mean);
  }, shot);
  for (const [i, mean] of rows.entries())
    assert.ok(mean > 12, `row ${i < 3 ? i : 'last-' + (5 - i)} of ${file} is black (${mean})`);
}

// The colours (r, g, b) of a screenshot at the given device-pixel points; negative
// coordinates count from the right or bottom edge.
async function colorsAt(page, file, points) {
  const shot = Buffer.from(await page.screenshot({ path: file })).toString('base64');
  return page.evaluate(async (data, at) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return at.map(([x, y]) => Array.from(g.getImageData(x < 0 ? c.width + x : x,
                                                        y < 0 ? c.height + y : y, 1, 1).data)
                                   .slice(0, 3));
  }, shot, points);
}

// Evaluated as the page's own script, not as a user gesture (puppeteer's evaluate counts as one,
// which would let sound start without a real touch).
async function quietly(page, expression) {
  const client = await page.createCDPSession();
  try {
    const r = await client.send('Runtime.evaluate',
                                { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.text + ' in ' + expression);
    return r.result.value;
  } finally {
    await client.detach();
  }
}
async function quietlyUntil(page, expression, what) {
  for (let i = 0; i < 300; i++) {
    if (await quietly(page, expression)) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('timed out waiting for ' + what);
}
const noticeText = (page) => page.evaluate(() => document.getElementById('notice').textContent);

const startLevel = (lines) => {
  const line = lines.find((l) => /^level \d+$/.test(l));
  return line ? Number(line.split(' ')[1]) : null;
};

// Writes a file into the page's saved folder and waits until IndexedDB holds it.
function putSave(page, bytes) {
  return page.evaluate((where, data) => {
    FS.writeFile(where, new Uint8Array(data));
    Module.persistFiles();
    return window.shelfsort.saved();
  }, savePath, Array.from(bytes));
}

async function main() {
  const server = await serve(pageDir, 0);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'shelfsort-chromium-'));
  const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const tall = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
  const desk = { width: 540, height: 960, deviceScaleFactor: 1 };
  let browser = await launch(profile);
  try {
    let run;
    await check('a first visit starts at level 1, filling the screen', async () => {
      run = await open(browser, origin + '?seed=1', tall);
      console.log(`  first frame ${run.firstFrameMs.toFixed(0)} ms after navigation`);
      assert.equal(startLevel(run.lines), 1, run.lines.join('\n'));
      assert.equal(await run.page.evaluate(() => crossOriginIsolated), true,
                   'the page has no shared memory for the game\'s threads');
      await checkFillsScreen(run.page, tall);
    });
    await check('540 x 960, touch: a finger drags goods into another rack', async () => {
      await play(run, 'level=1&seed=1');
      await checkDrag(run.page, tall, 'touch');
      await run.page.screenshot({ path: path.join(shotDir, 'web-540x960.png') });
    });
    await check('540 x 960, mouse: a mouse drags goods too', async () => {
      const mouse = await open(browser, origin + '?seed=2', desk);
      try {
        await play(mouse, 'level=1&seed=2');
        await checkDrag(mouse.page, desk, 'mouse');
      } finally {
        await mouse.page.close();
      }
    });
    await check('a save outlasts a closed tab: 390 x 844 at 3x starts the saved level', async () => {
      await putSave(run.page, fs.readFileSync(saveFile));
      await run.page.close();
      run = await open(browser, origin, phone);
      assert.equal(startLevel(run.lines), 2, run.lines.join('\n'));
      await checkFillsScreen(run.page, phone);
    });
    await check('390 x 844 at 3x, touch: a finger drags goods into another rack', async () => {
      await play(run, 'level=2&seed=3');
      await checkDrag(run.page, phone, 'touch');
      await checkNoBars(run.page, phone, path.join(shotDir, 'web-390x844.png'));
    });
    await check('360 x 800 and 412 x 915: the game fills the screen with no bars', async () => {
      for (const viewport of [{ width: 360, height: 800, deviceScaleFactor: 2, isMobile: true,
                                hasTouch: true },
                              { width: 412, height: 915, deviceScaleFactor: 2.625,
                                isMobile: true, hasTouch: true }]) {
        const other = await open(browser, origin + '?level=2&seed=1', viewport);
        try {
          await other.page.waitForFunction(() => window.shelfsort.state().scene === 'Gameplay');
          await settled(other.page);
          await checkFillsScreen(other.page, viewport);
          await checkNoBars(other.page, viewport,
                            path.join(shotDir, `web-${viewport.width}x${viewport.height}.png`));
        } finally {
          await other.page.close();
        }
      }
    });
    await check('as the viewport changes shape the game lays itself out again', async () => {
      // The address bar showing, the phone turned to landscape (bars at the sides) and back.
      const portrait = { width: 360, height: 800, deviceScaleFactor: 2, isMobile: true,
                         hasTouch: true };
      const shapes = [{ ...portrait, height: 680 }, { ...portrait, width: 800, height: 360 },
                      portrait];
      const other = await open(browser, origin + '?level=2&seed=5', portrait);
      try {
        await other.page.waitForFunction(() => window.shelfsort.state().scene === 'Gameplay');
        for (const shape of shapes) {
          await other.page.setViewport(shape);
          await frames(other.page, 10);
          if (shape.width > shape.height) continue;
          await checkFillsScreen(other.page, shape);
          await checkNoBars(other.page, shape,
                            path.join(shotDir, `web-${shape.width}x${shape.height}-again.png`));
        }
        await checkDrag(other.page, portrait, 'touch');
      } finally {
        await other.page.close();
      }
    });
    await check('390 x 844 at 3x: a full-screen advert covers the whole screen', async () => {
      // A later start opens with the app-open advert, drawn as the rewarded one is.
      const ad = await open(browser, origin + '?seed=6', phone);
      try {
        await ad.page.waitForFunction(() => window.shelfsort.state().ads.appOpen === 'showing',
                                      { timeout: 60000 });
        await frames(ad.page, 5);
        const backdrop = [18, 20, 28];  // the advert's own backdrop
        const corners = await colorsAt(ad.page, path.join(shotDir, 'web-390x844-advert.png'),
                                       [[2, 2], [-3, 2], [2, -3], [-3, -3], [600, 1], [600, -2]]);
        for (const [i, rgb] of corners.entries())
          assert.ok(rgb.every((v, k) => Math.abs(v - backdrop[k]) <= 3),
                    `point ${i} of the screen is ${rgb}, not the advert's backdrop`);
      } finally {
        await ad.page.close();
      }
    });
    await check('sound starts at the first real touch, not before', async () => {
      // A page of its own, never given a scripted gesture: only the dispatched touch counts.
      // Headless Chromium plays sound without any gesture whatever its flags say, so the page
      // is held to the phone's rule: audio starts only once the user has activated the page.
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        const Base = window.AudioContext;
        const resume = Base.prototype.resume;
        Base.prototype.resume = function () {
          return navigator.userActivation.hasBeenActive ? resume.call(this) : Promise.resolve();
        };
        window.AudioContext = class extends Base {
          constructor(...args) {
            super(...args);
            if (!navigator.userActivation.hasBeenActive) this.suspend();
          }
        };
      });
      try {
        await page.setViewport(phone);
        await page.goto(origin + '?level=2&seed=1');
        const audioState = 'Module.SDL2 && Module.SDL2.audioContext ? ' +
                           'Module.SDL2.audioContext.state : "none"';
        await quietlyUntil(page, `window.shelfsort && window.shelfsort.state() !== null &&
                                  (${audioState}) === "suspended"`, 'the game, its sound held');
        await quietly(page, 'new Promise((r) => setTimeout(r, 300))');  // a few frames on
        await quietlyUntil(page, `(${audioState}) === "suspended"`, 'the sound still held');
        await page.touchscreen.tap(phone.width / 2, phone.height * 0.55);
        await quietlyUntil(page, `(${audioState}) === "running"`, 'sound after the first tap');
      } finally {
        await page.close();
      }
    });
    await check('an address with unknown keys starts the game; a bad value is shown', async () => {
      await play(run, 'fbclid=IwAR0abc&utm_source=chat&level=2&seed=3');
      const skipped = "address: ignored the keys the game does not know: 'fbclid', 'utm_source'";
      assert.deepEqual(run.types.log.filter((l) => l === skipped), [skipped],
                       'the skipped keys are logged once, as a log line, not an error');
      assert.ok(!(run.types.error || []).some((l) => /fbclid/.test(l)));
      assert.ok(run.types.log.some((l) => /^level 2$/.test(l)), 'info lines are logs');
      await play(run, 'aspect=22&level=2&seed=3');
      assert.match(await noticeText(run.page), /--aspect: '22' is not a portrait height/);
      assert.ok(run.types.error.some((l) => /^error: address: --aspect: '22'/.test(l)),
                run.lines.join('\n'));
      await checkFillsScreen(run.page, phone);
      await run.page.close();
    });
    await check('a full store is reported, the game plays on, and saves go on being tried', async () => {
      // A full store aborts IndexedDB's write transaction (QuotaExceededError): the page is
      // made to meet that while window.storeIsFull holds.
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          const request = put.apply(this, args);
          if (window.storeIsFull) this.transaction.abort();
          return request;
        };
      });
      const full = { page, lines: [], types: {} };
      page.on('console', (m) => {
        full.lines.push(m.text());
        (full.types[m.type()] = full.types[m.type()] || []).push(m.text());
      });
      try {
        await page.setViewport(tall);
        await page.goto(origin + '?level=2&seed=1');
        await page.evaluate(() => window.shelfsort.firstFrame);
        // What a save refused by the full store wrote ('probe') goes in with the next save that
        // finds room, though that one only wrote 'probe-later'.
        const saveProbe = (full) => page.evaluate((isFull) => {
          window.storeIsFull = isFull;
          FS.writeFile('/data/shelfsort/' + (isFull ? 'probe' : 'probe-later'),
                       new Uint8Array(2000 + (isFull ? 1 : 0)));
          Module.persistFiles();
          return window.shelfsort.saved();
        }, full);
        const error = await saveProbe(true);
        assert.ok(error, 'a save into a full store reported success');
        assert.match(await noticeText(page), /Progress could not be saved/);
        assert.ok(full.types.error.some((l) => /could not keep the saves in IndexedDB: the write/.test(l)),
                  full.lines.join('\n'));
        assert.ok(await saveProbe(true), 'a second save into the full store reported success');
        await page.waitForFunction(() => window.shelfsort.state().scene === 'Gameplay');
        await checkDrag(page, tall, 'touch');
        assert.equal(await saveProbe(false), undefined, 'the saves were not kept once there was room');
        assert.ok(full.lines.some((l) => /saves are kept in IndexedDB again/.test(l)));
        await page.reload();
        await page.evaluate(() => window.shelfsort.firstFrame);
        const probes = ['probe', 'probe-later'];
        assert.deepEqual(await page.evaluate((names) => names.map((n) => FS.stat('/data/shelfsort/' + n).size),
                                             probes),
                         [2001, 2000], 'the later save did not keep what the refused one wrote');
        await page.evaluate((names) => {
          for (const n of names) FS.unlink('/data/shelfsort/' + n);
          Module.persistFiles();
          return window.shelfsort.saved();
        }, probes);
      } finally {
        await page.close();
      }
    });
    await check('without IndexedDB the player is told once and the game plays on', async () => {
      const noStorage = () => {
        Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
      };
      const { page, lines } = await openGameplay(browser, origin + '?level=2&seed=1', tall, [noStorage]);
      try {
        assert.match(await noticeText(page), /progress will not be kept/);
        assert.equal(lines.filter((l) => /no lasting storage/.test(l)).length, 1, lines.join('\n'));
        await checkDrag(page, tall, 'touch');
        assert.ok(await page.evaluate(() => window.shelfsort.saved()), 'saved() claims a kept save');
      } finally {
        await page.close();
      }
    });
    await check('a first read of the saves that fails or stalls never costs the stored progress', async () => {
      // Run before the page's own script. IndexedDB refuses the given number of reads (each
      // sync, a save's too, starts with one), as a browser's store may while it is busy.
      const refuseReads = (count) => {
        window.readsToRefuse = count;
        const transaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
          if (window.readsToRefuse > 0 && mode !== 'readwrite') {
            window.readsToRefuse--;
            throw new DOMException('Internal error opening backing store', 'UnknownError');
          }
          return transaction.call(this, stores, mode, ...rest);
        };
      };
      // The page's first opening of the store gets no answer until window.releaseStore().
      const holdFirstOpen = () => {
        const open = IDBFactory.prototype.open;
        let held = true;
        IDBFactory.prototype.open = function (...args) {
          if (!held) return open.apply(this, args);
          held = false;
          const factory = this;
          let real = null;
          const request = {
            get result() { return real.result; },
            get transaction() { return real.transaction; },
            get error() { return real.error; },
          };
          window.releaseStore = () => {
            real = open.apply(factory, args);
            for (const name of ['onsuccess', 'onerror', 'onblocked', 'onupgradeneeded'])
              real[name] = (e) => request[name] && request[name](e);
          };
          return request;
        };
      };
      const cases = [
        { what: 'a read refused once is tried again', fixture: refuseReads, args: [1], read: true },
        // The store works again once the game has started without its progress.
        { what: 'reads refused until the game has started', fixture: refuseReads, args: [1e9],
          read: false, mend: () => { window.readsToRefuse = 0; } },
        { what: 'a first opening that stalls past the patience', fixture: holdFirstOpen, args: [],
          read: false, late: true },
      ];
      const save = () => {
        Module.persistFiles();
        return window.shelfsort.saved();
      };
      for (const c of cases) {
        // The store holds an earlier session's progress: 123 coins, level 2 next.
        const earlier = await open(browser, origin + '?level=2&seed=1', tall);
        await putSave(earlier.page, fs.readFileSync(saveFile));
        await earlier.page.close();

        const { page, lines } = await openGameplay(browser, origin + '?level=2&seed=1', tall, [
          c.fixture,
          ...c.args,
        ]);
        try {
          const coins = (await state(page)).coins;
          if (c.read) {
            assert.equal(coins, 123, `${c.what}: the stored progress was not read\n` + lines.join('\n'));
          } else {
            assert.notEqual(coins, 123, `${c.what}: the fixture did not keep the store away`);
            assert.match(await noticeText(page), /progress will not be kept this time/, c.what);
          }
          if (c.mend) await page.evaluate(c.mend);
          await checkDrag(page, tall, 'touch');
          const error = await page.evaluate(save);
          if (c.read) assert.equal(error, undefined, `${c.what}: the save was not kept`);
          else assert.ok(error, `${c.what}: a save over the unread store claimed success`);
          if (c.late) {
            // IndexedDB answers at last: the running game's files stay as they are, and saves
            // still leave the stored progress alone.
            const mtime = () => page.evaluate((where) => FS.stat(where).mtime.getTime(), savePath);
            const before = await mtime();
            await page.evaluate(() => window.releaseStore());
            for (let i = 0; i < 300 && !lines.some((l) => /answered too late/.test(l)); i++)
              await nextFrame(page);
            assert.ok(lines.some((l) => /answered too late/.test(l)), lines.join('\n'));
            assert.equal(await mtime(), before, 'the late read replaced the running game\'s store');
            assert.ok(await page.evaluate(save), 'a save after the late answer claimed success');
          }
        } finally {
          await page.close();
        }

        const later = await open(browser, origin, tall);
        try {
          assert.equal(startLevel(later.lines), 2, `${c.what}: ` + later.lines.join('\n'));
          assert.equal((await state(later.page)).coins, 123, c.what);
        } finally {
          await later.page.close();
        }
      }
    });
    await check('a save outlasts a browser restart', async () => {
      await browser.close();
      browser = await launch(profile);
      run = await open(browser, origin, tall);
      assert.equal(startLevel(run.lines), 2, run.lines.join('\n'));
    });
    await check('a damaged save is moved aside and a fresh one kept', async () => {
      await putSave(run.page, Buffer.from('this is not a database'.repeat(200)));
      run.lines.length = 0;
      await run.page.reload();
      await run.page.evaluate(() => window.shelfsort.firstFrame);
      assert.equal(startLevel(run.lines), 1, run.lines.join('\n'));
      assert.ok(run.lines.some((l) => /prefs: .*prefs\.db is damaged .* started a fresh store/.test(l)),
                run.lines.join('\n'));
      await run.page.evaluate(() => window.shelfsort.saved());
      await run.page.close();
      run = await open(browser, origin, tall);
      assert.equal(startLevel(run.lines), 1);
      assert.ok(!run.lines.some((l) => /damaged/.test(l)), run.lines.join('\n'));
      const aside = await run.page.evaluate(() => FS.readdir('/data/shelfsort'));
      assert.ok(aside.some((n) => /^prefs\.db\.broken-/.test(n)), aside.join(' '));
    });
    await check('the manifest is valid and the service worker is registered', async () => {
      const client = await run.page.createCDPSession();
      const { data, errors } = await client.send('Page.getAppManifest');
      await client.detach();
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, 'Shelf Sort');
      assert.equal(manifest.short_name, 'Shelf Sort');
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.orientation, 'portrait');
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
      // Each icon is a PNG of the size it claims.
      for (const icon of manifest.icons) {
        const size = await run.page.evaluate(async (src) => {
          const view = new DataView(await (await fetch(src)).arrayBuffer());
          return `${view.getUint32(16)}x${view.getUint32(20)}`;
        }, icon.src);
        assert.equal(size, icon.sizes, icon.src);
      }
      assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
      const scope = await run.page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.scope));
      assert.equal(scope, run.origin);
    });
    await check('after one visit, with the network off, a reload starts the game and a level plays', async () => {
      await run.page.reload();
      await run.page.evaluate(() => window.shelfsort.firstFrame);
      assert.ok(await run.page.evaluate(() => navigator.serviceWorker.controller !== null),
                'the page is not answered by its service worker');
      await run.page.setOfflineMode(true);
      try {
        await play(run, 'level=2&seed=4');
        assert.equal(startLevel(run.lines), 2, run.lines.join('\n'));
        await checkDrag(run.page, tall, 'touch');
      } finally {
        await run.page.setOfflineMode(false);
      }
    });
    await check('files are sent compressed with validators; an unchanged one costs a 304', async () => {
      const get = (name, headers) => new Promise((resolve, reject) => {
        http.get(run.origin + name, { headers }, (res) => {
          res.resume();
          res.on('end', () => resolve(res));
        }).on('error', reject);
      });
      for (const [accept, encoding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip']]) {
        const first = await get('shelfsort.wasm', { 'Accept-Encoding': accept });
        assert.equal(first.statusCode, 200);
        assert.equal(first.headers['content-encoding'], encoding);
        assert.ok(first.headers.etag, 'no validator');
        const again = await get('shelfsort.wasm',
                                { 'Accept-Encoding': accept, 'If-None-Match': first.headers.etag });
        assert.equal(again.statusCode, 304);
      }
      const plain = await get('shelfsort.wasm', {});
      assert.equal(plain.headers['content-encoding'], undefined);
      assert.equal(Number(plain.headers['content-length']), fs.statSync(path.join(pageDir, 'shelfsort.wasm')).size);
    });
    // Measured and printed, not judged: speed is for the start-up tools to hold to a target.
    // On a phone's screen; a first visit in a browser of its own, with nothing kept; a reload
    // of a page that has been up a second, as a player's is (not of one still starting).
    await measure(
        'the first frame on a first visit and after a reload, medians of 5, and on a ' +
            'throttled phone',
        async () => {
          // The pages the checks left open would play on beside it.
          for (const left of await browser.pages()) await left.close();
          const url = origin + '?seed=1';
          const median = (times) => {
            times.sort((a, b) => a - b);
            return `median ${times[2].toFixed(0)} ms (${
                times.map((t) => t.toFixed(0)).join(', ')})`;
          };
          const firsts = [];
          for (let i = 0; i < 5; i++) {
            const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'shelfsort-chromium-'));
            const other = await launch(fresh);
            try {
              firsts.push((await open(other, url, phone)).firstFrameMs);
            } finally {
              await other.close();
              fs.rmSync(fresh, {recursive: true, force: true});
            }
          }
          console.log(`  first frame on a first visit: ${median(firsts)}`);
          const shown = await open(browser, url, phone);
          const reload = async () => {
            await new Promise((settled) => setTimeout(settled, 1000));
            await shown.page.reload();
            return shown.page.evaluate(() => window.shelfsort.firstFrame);
          };
          const times = [];
          for (let i = 0; i < 5; i++) times.push(await reload());
          console.log(`  first frame after a reload: ${median(times)}`);
          const client = await shown.page.createCDPSession();
          await client.send('Network.enable');
          await client.send('Network.emulateNetworkConditions', {
            offline: false,
            latency: 150,
            downloadThroughput: 9e6 / 8,
            uploadThroughput: 9e6 / 8
          });
          await client.send('Emulation.setCPUThrottlingRate', {rate: 4});
          try {
            const slow = await reload();
            console.log(
                `  first frame after a reload on a phone (9 Mbit/s, 150 ms, CPU / 4): ` +
                `${slow.toFixed(0)} ms`);
          } finally {
            await client.send('Emulation.setCPUThrottlingRate', {rate: 1});
            await client.send(
                'Network.emulateNetworkConditions',
                {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
            await client.detach();
            await shown.page.close();
          }
        });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
