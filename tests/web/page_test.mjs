// The web page in Debian's headless Chromium: it loads without a console
// error, shows the frames pixel for pixel in order, answers the caption's
// keys (the keypad's too), space and the pointer, ends on Esc and says so,
// and starts again on "Start again". It shares the keyboard with the
// browser (no other key is cancelled; Tab moves on from the picture). On a
// phone it fits the screen, its buttons work every command by touch, and a
// tap on the picture clicks, a drag moves the pointer and a double tap does
// not end it.
// It runs behind a strict Content-Security-Policy; opened as a file, with
// its program missing or cut short, or without WebAssembly, it says in one
// plain line what is wrong; on a slow network it says how much has loaded;
// its licence links show as text with their names spelt right. Prints what
// it measures (first frame, period, busy share, presents a second at the
// fastest speed); asserts no timing.
//
// Usage: node page_test.mjs <page folder> <frame hashes JSON>
import { spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
         symlinkSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [pageDir, hashesFile] = process.argv.slice(2);
const { width, height, slots: slotHashes, scaled } = JSON.parse(readFileSync(hashesFile, 'utf8'));
const kPositions = 18;
const kLarge = 18;  // slots 18..35: the large-lift set the machine starts in
const kStartSlot = 19;
const kChrome = '/usr/bin/chromium';
// The policy the README says the page runs under.
const kStrictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const kMaxDownload = 2000000;  // bytes the page fetches to run

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// The slot `steps` cam positions further round the cycle of the same set.
const around = (slot, steps) =>
  Math.floor(slot / kPositions) * kPositions +
  ((((slot % kPositions) + steps) % kPositions) + kPositions) % kPositions;
// The picture as each scale lays it out, by the canvas's width in pixels:
// the edge's width, the frame's size, and the frames' hashes at that size.
const pictureLayouts = Object.fromEntries(
  [{ scale: 1, edge: 2, width, height, slots: slotHashes }, ...scaled].map((layout) =>
    [2 * layout.edge + layout.width, { edge: layout.edge, width: layout.width,
                                       height: layout.height, slots: layout.slots }]));
// The slot a hash of the picture on a canvas `canvasWidth` pixels wide
// shows, -1 for none of the frames.
const slotOf = (hash, canvasWidth = 516) =>
  (pictureLayouts[canvasWidth] ? pictureLayouts[canvasWidth].slots.indexOf(hash) : -1);
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function freePort() {
  return new Promise((done, fail) => {
    const server = net.createServer();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// Python's own server, as the README serves the page with it, or with a
// header added to every answer.
const kServerWithHeader = `
import functools, http.server, sys
folder, port, name, value = sys.argv[1:5]
class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header(name, value)
        super().end_headers()
    def log_message(self, *args):
        pass
http.server.ThreadingHTTPServer(('127.0.0.1', int(port)),
                                functools.partial(Handler, directory=folder)).serve_forever()
`;

async function serve(dir, header = null) {
  const port = await freePort();
  const args = header
    ? ['-c', kServerWithHeader, dir, String(port), header.name, header.value]
    : ['-m', 'http.server', '--bind', '127.0.0.1', '-d', dir, String(port)];
  const server = spawn('python3', args, { stdio: 'ignore' });
  for (let tries = 0; tries < 100; ++tries) {
    const up = await new Promise((done) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); done(true); });
      socket.on('error', () => done(false));
    });
    if (up) return { server, base: `http://127.0.0.1:${port}/` };
    await sleep(50);
  }
  server.kill();
  throw new Error('the web server did not start');
}

// Serves `dir` while `body(base)` runs.
async function serving(dir, header, body) {
  const { server, base } = await serve(dir, header);
  try {
    await body(base);
  } finally {
    server.kill();
  }
}

// A copy of the page folder (links to its files) with one of its files
// (the program by default) changed by `change(bytes)`: its new bytes, or
// null for none.
function pageFolderWith(change, file = 'index.wasm') {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vva-page-'));
  for (const name of readdirSync(pageDir)) {
    if (name !== file) symlinkSync(path.resolve(pageDir, name), path.join(dir, name));
  }
  const bytes = change(readFileSync(path.join(pageDir, file)));
  if (bytes !== null) writeFileSync(path.join(dir, file), bytes);
  return dir;
}

// Runs in the page before its own scripts: notes every text of the status
// line with its time.
function recordStatus() {
  window.__statuses = [];
  new MutationObserver(() => {
    const line = document.getElementById('status');
    const text = line ? line.textContent : null;
    const last = window.__statuses.at(-1);
    if (text !== null && (!last || last.text !== text)) {
      window.__statuses.push({ time: performance.now(), text });
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Runs in the page before its own scripts: on every animation frame, while
// sampling is on, hashes the picture area's pixels as frame_hashes does
// (FNV-1a over red, green, blue) and notes each change with its time and the
// canvas's width, which tells the scale the picture is laid out at
// (`layouts`, by that width). A canvas the program has not painted (nothing
// opaque) is noted as empty.
function samplePictureArea(layouts) {
  window.__changes = [];
  let sampling = true;
  let context = null;
  let last = -1;
  // Off while the page's own load is measured: not even a frame callback.
  window.__sampling = (on) => {
    if (on && !sampling) requestAnimationFrame(sample);
    sampling = on;
  };
  function sample(time) {
    if (!sampling) return;
    const canvas = document.getElementById('canvas');
    if (canvas) {
      context = context || canvas.getContext('2d');
      const layout = layouts[canvas.width] || layouts[516];
      const data = context.getImageData(layout.edge, layout.edge, layout.width, layout.height).data;
      let hash = 2166136261;
      for (let i = 0; i < data.length; i += 4) {
        hash = Math.imul(hash ^ data[i], 16777619);
        hash = Math.imul(hash ^ data[i + 1], 16777619);
        hash = Math.imul(hash ^ data[i + 2], 16777619);
      }
      hash >>>= 0;
      const empty = canvas.width === 0 || data[3] === 0;
      const key = `${canvas.width} ${hash}`;
      if (key !== last) window.__changes.push({ time, hash, width: canvas.width, empty });
      last = key;
    }
    requestAnimationFrame(sample);
  }
  requestAnimationFrame(sample);
}

async function launch(extraArgs = []) {
  // As root the browser's sandbox cannot start; the page is our own.
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({ executablePath: kChrome, headless: true,
                            args: [...sandbox, ...extraArgs] });
}

// Watches a page for anything it logs as an error, any script error, any
// refusal by the server's Content-Security-Policy and any request outside
// the served folder. Console errors and failed requests matching `expected`
// are the test's own doing (a file it took away or blocked) and are not
// counted.
async function watch(page, base, expected) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      if (!expected || !expected.test(message.text())) {
        problems.push(`console error: ${message.text()}`);
      }
    } else if (message.type() === 'warn') {
      console.log(`     (console warning: ${message.text()})`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    if (!request.url().startsWith(base) && !request.url().startsWith('data:')) {
      problems.push(`request outside the page's folder: ${request.url()}`);
    }
  });
  page.on('requestfailed', (request) => {
    const what = `request failed: ${request.url()}`;
    if (!expected || !expected.test(what)) problems.push(what);
  });
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  return problems;
}

// A fresh browser and page, watched from the start: runs `body` on the page,
// then checks that nothing was logged as an error (`what` names that check),
// and closes the browser whatever happened.
async function withPage(base, what, body, expected = null) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const problems = await watch(page, base, expected);
    await body(page);
    check(problems.length === 0,
          `${what}${problems.length ? ':\n       ' + problems.join('\n       ') : ''}`);
  } finally {
    await browser.close();
  }
}

const changes = (page) => page.evaluate(() => window.__changes.splice(0));
// The slots shown since the last call, in order, and whether every picture
// seen was one of the 54 frames exactly.
async function shownSlots(page) {
  // Before the program draws, the canvas is empty: all zero.
  const seen = (await changes(page)).filter((c) => !c.empty);
  return { slots: seen.map((c) => slotOf(c.hash, c.width)), times: seen.map((c) => c.time),
           widths: seen.map((c) => c.width), exact: seen.every((c) => slotOf(c.hash, c.width) >= 0) };
}
const inOrder = (slots, step) => slots.every((s, i) => i === 0 || s === around(slots[i - 1], step));
// Each picture a few cam positions on from the one before in one direction:
// pointer moves that reach the program together step together.
const onwards = (slots, step) => slots.every((s, i) => {
  if (i === 0) return true;
  const ahead = ((step * (s - slots[i - 1])) % kPositions + kPositions) % kPositions;
  return ahead >= 1 && ahead <= 3 && Math.floor(s / kPositions) === Math.floor(slots[i - 1] / kPositions);
});

async function testViewer(base) {
  await withPage(base, 'no console error, page error or outside request', async (page) => {
    await page.setViewport({ width: 800, height: 600 });
    await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
    const fetched = new Set();
    page.on('requestfinished', (request) => fetched.add(new URL(request.url()).pathname));
    await page.goto(base, { waitUntil: 'load' });

    // The start: the first frame, then running forwards at ten a second.
    await page.waitForFunction(() => window.__changes.length > 0, { timeout: 10000 });
    await sleep(3000);
    const start = await shownSlots(page);
    check(start.exact, 'every picture shown is one of the frames, pixel for pixel');
    const files = [...fetched].map((name) => (name === '/' ? 'index.html' : name.slice(1)));
    const download = files.reduce((sum, name) => sum + statSync(path.join(pageDir, name)).size, 0);
    check(files.includes('index.wasm') && download < kMaxDownload,
          `the page fetches ${download} bytes to run, under ${kMaxDownload} (${files.join(' ')})`);
    check(await page.$eval('#status', (e) => e.textContent) === '',
          'the status line is empty while the viewer runs');
    check(start.slots[0] === kStartSlot, `the first frame is slot ${kStartSlot} (saw ${start.slots[0]})`);
    check(start.slots.length >= 20 && inOrder(start.slots, 1),
          `frames advance forwards in order in the large-lift set: ${start.slots.join(' ')}`);
    const periods = start.times.slice(1).map((t, i) => t - start.times[i]).slice(1);
    console.log(`     first frame ${start.times[0].toFixed(0)} ms after navigation; period median ` +
                `${percentile(periods, 50).toFixed(1)} ms, 95th percentile ` +
                `${percentile(periods, 95).toFixed(1)} ms (${periods.length} periods)`);
    check(await page.evaluate(() => document.activeElement === document.getElementById('canvas')),
          'the picture has the keyboard focus from the start');
    // The title's text as written: the browser's document.title collapses
    // the caption's runs of spaces.
    check(await page.$eval('title', (t) => t.textContent) ===
          'DornavelVVA VelkantridVersion     SpaceBar:NextLift    +-*/,.mouse    ESC:Quit',
          'the title is the caption');

    // The main thread's busy share at the start speed, with sampling off.
    await page.evaluate(() => window.__sampling(false));
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
    const busyFrom = await taskTime();
    const wallFrom = Date.now();
    await sleep(10000);
    const busy = (await taskTime() - busyFrom) / ((Date.now() - wallFrom) / 1000);
    console.log(`     main thread busy ${(100 * busy).toFixed(2)} % of 10 s at the start speed`);
    await page.evaluate(() => window.__sampling(true));
    await sleep(300);
    await changes(page);

    // Keys, as typed and from the keypad: each row a key, what it must do.
    const current = () => currentSlot(page);
    const withShift = (code) => async () => {
      await page.keyboard.down('Shift');
      await page.keyboard.press(code);
      await page.keyboard.up('Shift');
    };
    const typeStar = withShift('Digit8');
    await typeStar();  // running: only stops
    await sleep(400);
    await changes(page);
    const stoppedAt = await current();
    await sleep(500);
    check((await shownSlots(page)).slots.length === 0, `'*' stops the machine (at slot ${stoppedAt})`);
    let expected = stoppedAt;
    for (const [press, step, what] of [
      [typeStar, 1, "'*' steps one frame forwards"],
      [() => page.keyboard.press('Slash'), -1, "'/' steps one frame back"],
      [() => page.keyboard.press('NumpadMultiply'), 1, "the keypad's '*' steps forwards"],
      [() => page.keyboard.press('NumpadDivide'), -1, "the keypad's '/' steps back"],
      [() => page.keyboard.press('Period'), 1, "'.' steps forwards"],
      // Puppeteer's keypad has Num Lock off: with Shift its decimal key types '.'.
      [withShift('NumpadDecimal'), 1, "the keypad's '.' steps forwards"],
    ]) {
      await press();
      await sleep(400);
      const seen = await shownSlots(page);
      expected = around(expected, step);
      check(seen.exact && seen.slots.length === 1 && seen.slots[0] === expected,
            `${what}: shows ${seen.slots.join(' ')}, expected ${expected}`);
    }
    await page.keyboard.press('Space');
    await sleep(400);
    const lifted = await shownSlots(page);
    expected = (expected + kPositions) % (3 * kPositions);
    check(lifted.exact && lifted.slots.length === 1 && lifted.slots[0] === expected &&
          expected >= 2 * kPositions,
          `space goes to the small-lift set at the same cam position: slot ${expected}`);

    // Turning by hand: a click, then moving down steps forwards, up back.
    const box = await (await page.$('#canvas')).boundingBox();
    const x = box.x + 258;
    await page.mouse.move(x, box.y + 100);
    await page.mouse.click(x, box.y + 100);
    await sleep(800);  // past a double click's time
    await changes(page);
    for (let y = 100; y <= 300; y += 10) {
      await page.mouse.move(x, box.y + y);
      await sleep(30);
    }
    await sleep(300);
    const down = await shownSlots(page);
    check(down.exact && down.slots.length >= 2 && onwards([expected, ...down.slots], 1),
          `after a click, moving the pointer down steps forwards: ${down.slots.join(' ')}`);
    for (let y = 290; y >= 100; y -= 10) {
      await page.mouse.move(x, box.y + y);
      await sleep(30);
    }
    await sleep(300);
    const up = await shownSlots(page);
    check(up.exact && up.slots.length >= 2 && onwards([down.slots.at(-1), ...up.slots], -1),
          `moving it up steps back: ${up.slots.join(' ')}`);

    // Esc ends the program: the page says so and the picture stays still.
    await page.keyboard.press('Escape');
    await page.waitForFunction(
      () => /has ended/.test(document.getElementById('status').textContent), { timeout: 5000 })
      .catch(() => {});
    const status = await page.$eval('#status', (e) => e.textContent);
    check(/has ended/.test(status) && /Start again/.test(status) &&
          await page.$eval('#restart', (b) => !b.hidden && b.textContent === 'Start again'),
          `after Esc the page says the viewer has ended and offers "Start again": "${status}"`);
    await sleep(300);
    await changes(page);
    await page.keyboard.type('+');
    await page.mouse.move(x, box.y + 20);
    await sleep(1000);
    check((await shownSlots(page)).slots.length === 0, 'after Esc the picture no longer changes');
    await page.evaluate(() => window.__sampling(false));
    const endedFrom = await taskTime();
    await sleep(5000);
    console.log(`     main thread busy ${(100 * (await taskTime() - endedFrom) / 5).toFixed(2)} % ` +
                'of 5 s after the end (the page alone)');

    // The licence links, followed in the browser: shown as text, not
    // downloaded, every character as in the file, non-ASCII names too.
    for (const name of ['LICENSE.txt', 'THIRD-PARTY-NOTICES.txt']) {
      const href = await page.$eval(`a[href="${name}"]`, (a) => a.href).catch(() => '');
      const file = readFileSync(path.join(pageDir, name), 'utf8').replace(/^\uFEFF/, '');
      const names = [...new Set(file.match(/\S*[^\x00-\x7f]\S*/g) || [])];
      let shown = '';
      let why = '';
      if (href) {
        const tab = await page.browser().newPage();
        try {
          const answer = await tab.goto(href, { waitUntil: 'load' });
          shown = answer.ok() ? await tab.evaluate(() => document.body.innerText) : '';
          why = `${answer.status()} ${answer.headers()['content-type']}`;
        } catch (error) {
          why = error.message;  // a download ends the navigation
        } finally {
          await tab.close();
        }
      }
      check(href !== '' && file.length > 500 && shown.trimEnd() === file.trimEnd(),
            `the page links to ${name}, which shows as its text (${why || 'no link'})`);
      if (name.startsWith('THIRD')) {
        check(names.length > 0 && names.every((word) => shown.includes(word)),
              `${name} shows its non-ASCII names right: ${names.join(' ')}`);
      }
    }
  });
}

// Runs in the page before its own scripts: notes the time of every present,
// which puts the changed area on the canvas.
function countPresents() {
  window.__presents = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.__presents.push(performance.now());
    return put.apply(this, args);
  };
}

// At the fastest speed (the pointer on the picture's top-left pixel) a pass
// falls due many times a refresh, and the page should show one picture per
// frame the browser displays. Measured and printed, not asserted: how
// often the browser calls depends on the machine (the rule that decides is
// the present schedule's unit test).
async function measureFastestSpeed(base) {
  await withPage(base, 'at the fastest speed the page logs no error', async (page) => {
    await page.setViewport({ width: 800, height: 600 });
    await page.evaluateOnNewDocument(countPresents);
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__presents.length > 0, { timeout: 10000 });
    const box = await (await page.$('#canvas')).boundingBox();
    await page.mouse.move(box.x + 2.5, box.y + 2.5);
    await sleep(1000);
    const seconds = 5;
    const from = await page.evaluate(() => performance.now());
    await sleep(seconds * 1000);
    const times = await page.evaluate((t) => window.__presents.filter((p) => p >= t), from);
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    console.log(`     at the fastest speed ${(times.length / seconds).toFixed(1)} presents a ` +
                `second; gaps median ${percentile(gaps, 50).toFixed(1)} ms, 95th percentile ` +
                `${percentile(gaps, 95).toFixed(1)} ms, longest ${Math.max(...gaps).toFixed(1)} ms`);
  });
}

// A double click on the picture ends the program too.
async function testDoubleClick(base) {
  await withPage(base, '... and logs no error', async (page) => {
    await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__changes.length > 1, { timeout: 10000 });
    const box = await (await page.$('#canvas')).boundingBox();
    await page.mouse.click(box.x + 100, box.y + 100, { clickCount: 1 });
    await page.mouse.click(box.x + 100, box.y + 100, { clickCount: 2 });
    await page.waitForFunction(
      () => /has ended/.test(document.getElementById('status').textContent), { timeout: 5000 })
      .catch(() => {});
    const status = await page.$eval('#status', (e) => e.textContent);
    await sleep(300);
    await changes(page);
    await sleep(700);
    check(/has ended/.test(status) && (await shownSlots(page)).slots.length === 0,
          `a double click ends the viewer: "${status}"`);
  });
}

// The slot on the picture now, at whatever scale, -1 for none of the frames.
async function currentSlot(page) {
  const shown = await page.evaluate((layouts) => {
    const canvas = document.getElementById('canvas');
    const layout = layouts[canvas.width] || layouts[516];
    const data = canvas.getContext('2d')
      .getImageData(layout.edge, layout.edge, layout.width, layout.height).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; i += 4) {
      hash = Math.imul(hash ^ data[i], 16777619);
      hash = Math.imul(hash ^ data[i + 1], 16777619);
      hash = Math.imul(hash ^ data[i + 2], 16777619);
    }
    return { hash: hash >>> 0, width: canvas.width };
  }, pictureLayouts);
  return slotOf(shown.hash, shown.width);
}

// Waits for the page to say the viewer has ended; its status line.
async function endedStatus(page) {
  await page.waitForFunction(
    () => /has ended/.test(document.getElementById('status').textContent), { timeout: 5000 })
    .catch(() => {});
  return page.$eval('#status', (e) => e.textContent);
}

// The keyboard is shared with the browser: on the picture, every key that
// is not the viewer's keeps its default action (the page and the program
// cancel none of them), and Tab moves on from the picture to the controls.
// The keys are dispatched as events the page cannot tell from typed ones
// but for their default action, which an untrusted event has none of: a
// real F5 or Alt+Left would leave the page.
async function testKeyboardSharing(base) {
  await withPage(base, '... and logs no error', async (page) => {
    await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__changes.length > 1, { timeout: 10000 });
    await sleep(300);
    // key, code, keyCode, modifiers
    const keys = [
      ['Tab', 'Tab', 9, {}], ['Tab', 'Tab', 9, { shiftKey: true }], ['F5', 'F5', 116, {}],
      ['r', 'KeyR', 82, { ctrlKey: true }], ['f', 'KeyF', 70, { ctrlKey: true }],
      ['l', 'KeyL', 76, { ctrlKey: true }], ['F11', 'F11', 122, {}], ['F12', 'F12', 123, {}],
      ['=', 'Equal', 187, { ctrlKey: true }], ['+', 'NumpadAdd', 107, { ctrlKey: true }],
      ['-', 'Minus', 189, { ctrlKey: true }], ['0', 'Digit0', 48, { ctrlKey: true }],
      ['p', 'KeyP', 80, { ctrlKey: true }], ['s', 'KeyS', 83, { ctrlKey: true }],
      ['c', 'KeyC', 67, { ctrlKey: true }], ['Backspace', 'Backspace', 8, {}],
      ['ArrowLeft', 'ArrowLeft', 37, { altKey: true }], ['ArrowLeft', 'ArrowLeft', 37, {}],
      ['ArrowRight', 'ArrowRight', 39, {}], ['ArrowUp', 'ArrowUp', 38, {}],
      ['ArrowDown', 'ArrowDown', 40, {}], ['PageDown', 'PageDown', 34, {}],
      ['End', 'End', 35, {}], ['Home', 'Home', 36, {}],
    ];
    const results = await page.evaluate((table) => {
      const canvas = document.getElementById('canvas');
      return table.map(([key, code, keyCode, modifiers]) => {
        const prevented = ['keydown', 'keyup'].filter((type) => {
          const event = new KeyboardEvent(type, { key, code, keyCode, which: keyCode, bubbles: true,
                                                  cancelable: true, ...modifiers });
          canvas.dispatchEvent(event);
          return event.defaultPrevented;
        });
        const name = (modifiers.ctrlKey ? 'Ctrl+' : '') + (modifiers.altKey ? 'Alt+' : '') +
                     (modifiers.shiftKey ? 'Shift+' : '') + key;
        return { name, prevented };
      });
    }, keys);
    for (const { name, prevented } of results) {
      check(prevented.length === 0,
            `${name} on the picture keeps its default action` +
            (prevented.length ? ` (cancelled: ${prevented.join(' ')})` : ''));
    }
    check(await page.evaluate(() => document.activeElement === document.getElementById('canvas')),
          'the picture has the focus before Tab');
    await page.keyboard.press('Tab');
    const next = await page.evaluate(() => document.activeElement.textContent);
    check(next === 'Space: next lift', `Tab moves the focus from the picture to the first control ("${next}")`);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    check(await page.evaluate(() => document.activeElement === document.getElementById('canvas')),
          'Shift+Tab moves it back to the picture');
    // Away from the picture the viewer's keys are not the viewer's.
    await page.keyboard.press('Tab');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Digit8');  // '*' would stop the machine
    await page.keyboard.up('Shift');
    await sleep(300);
    await changes(page);
    await sleep(700);
    check((await shownSlots(page)).slots.length >= 4,
          "with the focus on a control, '*' does not reach the viewer: it runs on");
  });
}

// "Start again": after Esc the button starts the viewer from its start,
// without reloading the page, and it ends again on Esc.
async function testStartAgain(base) {
  await withPage(base, '... and logs no error', async (page) => {
    await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__changes.length > 3, { timeout: 10000 });
    await page.evaluate(() => { window.__marker = 1; });
    const size = () => page.$eval('#canvas', (e) => `${e.getBoundingClientRect().width} x ${e.getBoundingClientRect().height}`);
    const running = await size();
    await page.keyboard.press('Escape');
    const status = await endedStatus(page);
    check(/has ended/.test(status) && await page.$eval('#restart', (b) => !b.hidden),
          `after Esc "Start again" shows: "${status}"`);
    const after = await size();
    check(after === running, `the picture keeps its place on the page after the end: ${running}, then ${after}`);
    await sleep(300);
    await changes(page);
    await page.click('#restart');
    await page.waitForFunction(
      () => window.__changes.some((c) => !c.empty), { timeout: 10000 })
      .catch(() => {});
    await sleep(2000);
    const again = await shownSlots(page);
    const slots = again.slots;
    check(slots[0] === kStartSlot, `"Start again" shows slot ${kStartSlot} first (saw ${slots[0]})`);
    check(again.exact && slots.length >= 15 && inOrder(slots, 1),
          `and the frames advance forwards in order: ${slots.join(' ')}`);
    check(await page.evaluate(() => window.__marker === 1 &&
                                    document.getElementById('status').textContent === '' &&
                                    document.getElementById('restart').hidden &&
                                    document.activeElement === document.getElementById('canvas')),
          'the page was not reloaded, the status line is empty, the button is hidden and the picture has the focus');
    // One program listens, not two: a key steps one frame.
    const typeStar = async () => {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Digit8');
      await page.keyboard.up('Shift');
    };
    await typeStar();
    await sleep(400);
    await changes(page);
    const at = await currentSlot(page);
    await typeStar();
    await sleep(400);
    const stepped = await shownSlots(page);
    check(stepped.slots.length === 1 && stepped.slots[0] === around(at, 1),
          `after starting again '*' steps one frame: ${at} to ${stepped.slots.join(' ')}`);
    await page.keyboard.press('Escape');
    const endedAgain = await endedStatus(page);
    await sleep(300);
    await changes(page);
    await sleep(700);
    check(/has ended/.test(endedAgain) && (await shownSlots(page)).slots.length === 0,
          `Esc ends it again: "${endedAgain}"`);
  });
}

// A phone: 390 x 844 CSS pixels at three device pixels each, touch only.
// The picture fills the page's width, the controls sit under it, big enough
// for a finger; touch taps and drags as the pointer clicks and moves; the
// controls do what their keys do.
async function testPhone(base) {
  await withPage(base, '... and logs no error', async (page) => {
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                             hasTouch: true });
    await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__changes.length > 1, { timeout: 10000 });
    // At three device pixels to the CSS pixel the picture is drawn at 3x,
    // once the 2x frames have come: every check below is of the 3x
    // frames, the touch in the program's device pixels.
    const sharp = await scaledCanvas(page, 1548, 1158);
    check(sharp === '1548 x 1158', `on the phone the canvas holds the 3x picture: ${sharp}`);
    await sleep(500);
    const layout = await page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; };
      const canvas = document.getElementById('canvas');
      return { page: document.documentElement.clientWidth, scroll: document.documentElement.scrollWidth,
               canvas: box(canvas),
               controls: [...document.querySelectorAll('#controls button')]
                 .map((b) => ({ label: b.textContent, ...box(b), disabled: b.disabled })) };
    });
    const c = layout.canvas;
    check(layout.page === 390 && layout.scroll <= layout.page,
          `the page is laid out for the phone's width, nothing wider (${layout.page}, scrolls to ${layout.scroll})`);
    check(c.w >= layout.page - 20 && c.w < 516 && Math.abs(c.h - (c.w * 386) / 516) < 1,
          `the picture fills the width at its own shape: ${c.w} x ${c.h}`);
    const labels = ['Space: next lift', '+: run forwards', '\u2212: run backwards', '*: step forwards',
                    '/: step back', 'Esc: quit'];
    check(JSON.stringify(layout.controls.map((b) => b.label)) === JSON.stringify(labels),
          `a control for every command: ${layout.controls.map((b) => b.label).join(', ')}`);
    for (const b of layout.controls) {
      check(b.w >= 44 && b.h >= 44 && b.y >= c.y + c.h && b.x >= 0 && b.x + b.w <= layout.page &&
            b.y + b.h <= 844 && !b.disabled,
            `"${b.label}" is under the picture, on the screen, ${b.w.toFixed(0)} x ${b.h.toFixed(0)}`);
    }
    const shot = path.join(path.dirname(path.resolve(pageDir)), 'phone.png');
    await page.screenshot({ path: shot });
    console.log(`     the phone's page: ${shot}`);

    const cdp = await page.createCDPSession();
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
                                           { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
    const tap = async (x, y) => { await touch('touchStart', x, y); await touch('touchEnd'); };
    const drag = async (x, from, to) => {
      const step = from < to ? 8 : -8;
      await touch('touchStart', x, from);
      for (let y = from + step; step > 0 ? y <= to : y >= to; y += step) {
        await touch('touchMove', x, y);
        await sleep(30);
      }
      await touch('touchEnd');
    };
    const control = async (label) => {
      const b = layout.controls.find((each) => each.label === label);
      await tap(b.x + b.w / 2, b.y + b.h / 2);
    };
    const still = async () => {
      await sleep(300);
      await changes(page);
      await sleep(700);
      return (await shownSlots(page)).slots.length === 0;
    };

    // The controls, tapped, before the pointer sets a speed: the start's
    // ten frames a second.
    await control('*: step forwards');
    check(await still(), "the '*' control stops the machine");
    let expected = await currentSlot(page);
    for (const [label, step] of [['*: step forwards', 1], ['/: step back', -1], ['Space: next lift', kPositions]]) {
      await control(label);
      await sleep(400);
      const seen = await shownSlots(page);
      expected = step === kPositions ? (expected + kPositions) % (3 * kPositions) : around(expected, step);
      check(seen.exact && seen.slots.length === 1 && seen.slots[0] === expected,
            `the "${label}" control shows ${seen.slots.join(' ')}, expected ${expected}`);
    }
    for (const [label, step] of [['+: run forwards', 1], ['\u2212: run backwards', -1]]) {
      await control(label);
      await sleep(300);  // past the turn, which the frames before it may show
      await changes(page);
      await sleep(1200);
      const seen = await shownSlots(page);
      check(seen.exact && seen.slots.length >= 8 && onwards(seen.slots, step),
            `the "${label}" control runs the machine that way: ${seen.slots.join(' ')}`);
    }
    check(await page.evaluate(() => document.activeElement === document.getElementById('canvas')),
          'after a tapped control the picture has the keyboard focus');

    // Touch on the picture: a tap turns by hand, a drag steps and toggles
    // nothing, a double tap does not end the viewer.
    const x = c.x + c.w / 2;
    await tap(x, c.y + 40);
    await sleep(700);
    await drag(x, c.y + 40, c.y + 200);
    check(await still(), 'after a tap, a drag turns the machine by hand: it then stands');
    await drag(x, c.y + 30, c.y + 200);
    const down = await shownSlots(page);
    check(down.exact && down.slots.length >= 2 && onwards(down.slots, 1) && await still(),
          `a drag down steps forwards and toggles nothing: the machine stands after it: ${down.slots.join(' ')}`);
    await drag(x, c.y + 200, c.y + 40);
    const up = await shownSlots(page);
    check(up.exact && up.slots.length >= 2 && onwards(up.slots, -1) && await still(),
          `a drag up steps back: ${up.slots.join(' ')}`);
    // The picture's own pixels whatever its size on the page: its last two
    // columns are its sunken edge, not the picture, at any width.
    await drag(c.x + c.w - 0.5, c.y + 40, c.y + 200);
    await sleep(300);
    const edge = await shownSlots(page);
    await drag(c.x + c.w * 0.9, c.y + 40, c.y + 200);
    await sleep(300);
    const inside = await shownSlots(page);
    check(edge.slots.length === 0 && inside.slots.length >= 2,
          `the pointer is in the picture's own pixels: a drag down its right edge steps nothing ` +
          `(${edge.slots.length}), one just inside steps (${inside.slots.length})`);
    await tap(x, c.y + 100);
    await sleep(60);
    await tap(x, c.y + 100);
    await sleep(1000);
    const status = await page.$eval('#status', (e) => e.textContent);
    check(status === '', `a double tap does not end the viewer (status "${status}")`);
    await drag(x, c.y + 40, c.y + 200);
    check(await still(), 'a double tap toggles twice: a drag still turns by hand');
    await tap(x, c.y + 100);
    await sleep(300);
    await changes(page);
    await sleep(700);
    check((await shownSlots(page)).slots.length >= 10, 'a tap leaves turning by hand: the machine runs again');

    await control('Esc: quit');
    const ended = await endedStatus(page);
    check(/has ended/.test(ended), `the "Esc: quit" control ends the viewer: "${ended}"`);
    const restart = await page.$eval('#restart', (b) => {
      const r = b.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height };
    });
    check(restart.w >= 44 && restart.h >= 44, `"Start again" is big enough for a finger: ${restart.w} x ${restart.h}`);
    await sleep(300);
    await changes(page);
    await tap(restart.x, restart.y);
    const first = await firstFrame(page, 10000);
    check(first.slot === kStartSlot, `"Start again", tapped, starts it from slot ${kStartSlot} (saw ${first.slot})`);
  });
}

// Waits until the canvas holds `w` x `h` pixels (the layout of a scaled
// screen, which follows the 2x frames' arrival); the size it has then.
async function scaledCanvas(page, w, h) {
  await page.waitForFunction((cw, ch) => {
    const canvas = document.getElementById('canvas');
    return canvas.width === cw && canvas.height === ch;
  }, { timeout: 15000 }, w, h).catch(() => {});
  return page.$eval('#canvas', (c) => `${c.width} x ${c.height}`);
}

// The bytes of the page folder's files a page fetched (their paths).
function bytesOf(paths) {
  return paths.reduce((sum, name) =>
    sum + statSync(path.join(pageDir, name === '/' ? 'index.html' : name.slice(1))).size, 0);
}

// Clicks the picture at its lower right, at (500, 350) in CSS pixels (1000,
// 700 device pixels at ratio 2), which turns the machine by hand, then drags
// down the picture's last column and then down the sunken edge beside it,
// then clicks there again. The program must take each point as the same
// picture pixel at every ratio: the click turns by hand wherever it lands
// in the picture, so that the drag down the last column steps and then the
// machine stands, the one down the edge (not the picture) does not step,
// and the second click lets it run again. Were the click lost, the machine
// would run on through both drags.
async function checkLowerRight(page, what) {
  const box = await (await page.$('#canvas')).boundingBox();
  const drag = async (x) => {
    for (let y = 300; y <= 380; y += 16) {
      await page.mouse.move(box.x + x, box.y + y);
      await sleep(30);
    }
    await sleep(250);
    return (await shownSlots(page)).slots.length;
  };
  await page.mouse.move(box.x + 500, box.y + 350);
  await page.mouse.click(box.x + 500, box.y + 350);
  await sleep(400);  // past a double click's time
  await changes(page);
  // Well inside the last column and the first column of the edge, whether
  // the browser rounds a fractional pointer or drops the fraction.
  const inside = await drag(513.2);
  await changes(page);
  await sleep(400);
  const stands = (await shownSlots(page)).slots.length === 0;
  const edge = await drag(514.8);
  await page.mouse.click(box.x + 500, box.y + 350);
  await sleep(300);
  await changes(page);
  await sleep(500);
  const runs = (await shownSlots(page)).slots.length;
  check(inside >= 2 && stands && edge === 0 && runs >= 3,
        `${what}: after a click at the lower right a drag down the last column steps ` +
        `(${inside} frames) and the machine then stands (${stands}), one down the edge ` +
        `does not step (${edge}), a second click lets it run (${runs} frames in 0.5 s)`);
}

// The picture at the screen's own pixels, at three ratios of device to CSS
// pixels: the canvas holds the picture laid out at that scale, its size on
// the page unchanged; the frames on it are the program's at that scale,
// pixel for pixel (the 2x frames as they are at 2; at 1.5 as the
// program's own resampler draws them, which frame_hashes runs, so that any
// fault of the resampling or the tiles shows and none of the browser's
// scaling can hide one); the 2x frames are fetched only above ratio 1
// and only after the first frame shows; the pointer acts on the same
// picture pixels at every ratio. At ratio 1 the page then zooms to 2: the
// picture follows without losing the machine's place.
async function testScaledPage(base) {
  for (const [ratio, w, h] of [[1, 516, 386], [1.5, 774, 579], [2, 1032, 772]]) {
    await withPage(base, `at ratio ${ratio} nothing is logged as an error`, async (page) => {
      await page.setViewport({ width: 800, height: 600, deviceScaleFactor: ratio });
      await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
      const fetched = [];
      page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
      await page.goto(base, { waitUntil: 'load' });
      const first = await firstFrame(page, 10000);
      const size = await scaledCanvas(page, w, h);
      // The pictures of 1.5 s at that scale; at ratio 1 also time enough
      // for a fetch of the 2x frames to start, were there one.
      await sleep(300);
      await changes(page);
      await sleep(1500);
      const seen = await shownSlots(page);
      check(seen.exact && seen.slots.length >= 10 && inOrder(seen.slots, 1) &&
            seen.widths.every((each) => each === w),
            `at ratio ${ratio} every picture is a frame at that scale, pixel for pixel, in ` +
            `order: ${seen.slots.join(' ')}`);
      const shape = await page.$eval('#canvas', (c) => {
        const r = c.getBoundingClientRect();
        return `${r.width} x ${r.height}`;
      });
      check(first.slot === kStartSlot && size === `${w} x ${h}` && shape === '516 x 386',
            `at ratio ${ratio} the first frame shows (slot ${first.slot}), then the canvas ` +
            `holds ${size} pixels (${w} x ${h} wanted), shown at ${shape} CSS pixels`);
      const packAt = await page.evaluate(() => {
        const entry = performance.getEntriesByType('resource')
          .find((e) => e.name.endsWith('/frames-2x.pack'));
        return entry ? entry.startTime : null;
      });
      const packs = fetched.filter((name) => name === '/frames-2x.pack').length;
      check(ratio === 1 ? packs === 0 : packs === 1 && packAt >= first.time,
            `at ratio ${ratio} the 2x frames are ${packs === 0 ? 'not fetched' :
             `fetched ${packs} time(s), ${(packAt - first.time).toFixed(0)} ms after the first frame`}`);
      console.log(`     at ratio ${ratio} the page fetches ${bytesOf(fetched)} bytes ` +
                  `(${fetched.map((name) => name.slice(1) || 'index.html').join(' ')})`);
      if (ratio === 2) {
        const shot = path.join(path.dirname(path.resolve(pageDir)), 'page-dpr2.png');
        await page.screenshot({ path: shot });
        console.log(`     the page at ratio 2: ${shot}`);
      }

      check(await page.$eval('#status', (e) => e.textContent) === '',
            `at ratio ${ratio} the status line is empty`);
      await checkLowerRight(page, `at ratio ${ratio}`);

      if (ratio !== 1) return;
      // The page zoomed to twice its size, the machine stopped: the picture
      // is drawn anew at 2x, the same frame. (The zoom as the browser makes
      // it: twice the device pixels to the CSS pixel, half the CSS pixels
      // across the viewport.)
      await page.keyboard.down('Shift');
      await page.keyboard.press('Digit8');
      await page.keyboard.up('Shift');
      await sleep(400);
      const stoppedAt = await currentSlot(page);
      await changes(page);
      await page.setViewport({ width: 400, height: 300, deviceScaleFactor: 2 });
      const zoomed = await scaledCanvas(page, 1032, 772);
      await sleep(500);
      const after = await shownSlots(page);
      const now = await currentSlot(page);
      check(zoomed === '1032 x 772' && stoppedAt >= 0 && now === stoppedAt &&
            after.exact && after.slots.every((slot) => slot === stoppedAt) &&
            fetched.filter((name) => name === '/frames-2x.pack').length === 1,
            `zoomed from ratio 1 to 2, the page fetches the 2x frames once and the canvas ` +
            `holds ${zoomed}, still at slot ${stoppedAt} (shows ${now}; ${after.slots.join(' ')})`);
      await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
      const back = await scaledCanvas(page, 516, 386);
      await sleep(300);
      check(back === '516 x 386' && await currentSlot(page) === stoppedAt,
            `zoomed back to ratio 1, the canvas holds ${back} again, still at slot ${stoppedAt}`);
    });
  }
}

// The 2x frames broken or missing on the server: at ratio 2 the page
// goes on at 1x, and its status line says why in one line.
async function testBroken2xFrames() {
  for (const [what, pack, logged] of [
    ['cut short', (bytes) => bytes.subarray(0, bytes.length >> 1), null],
    ['missing', () => null, /404/],
  ]) {
    const dir = pageFolderWith(pack, 'frames-2x.pack');
    try {
      await serving(dir, null, async (base) => {
        await withPage(base, '... and logs no other error', async (page) => {
          await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 2 });
          await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
          await page.goto(base, { waitUntil: 'load' });
          await page.waitForFunction(
            () => /sharper/.test(document.getElementById('status').textContent),
            { timeout: 10000 }).catch(() => {});
          const status = await page.$eval('#status', (e) => e.textContent);
          await changes(page);
          await sleep(1000);
          const seen = await shownSlots(page);
          check(/frames-2x\.pack/.test(status) && !status.includes('\n') &&
                seen.exact && seen.slots.length >= 5 && inOrder(seen.slots, 1) &&
                seen.widths.every((each) => each === 516),
                `with frames-2x.pack ${what}, at ratio 2 the viewer runs on at 1x ` +
                `(${seen.slots.join(' ')}) and says why: "${status}"`);
        }, logged);
      });
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
}

// A browser without WebAssembly: one line on the page, no script error.
async function testWithoutWebAssembly(base) {
  await withPage(base, '... and logs no error', async (page) => {
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(base, { waitUntil: 'load' });
    await sleep(500);
    const status = await page.$eval('#status', (e) => e.textContent);
    check(/cannot run WebAssembly/.test(status) && !status.includes('\n'),
          `without WebAssembly the page says so in one line: "${status}"`);
  });
}

// The first frame, pixel for pixel, within `timeout` ms: the slot shown
// (-1 for none or a wrong picture) and when.
async function firstFrame(page, timeout) {
  await page.waitForFunction(
    () => window.__changes.some((c) => !c.empty), { timeout })
    .catch(() => {});
  const seen = await shownSlots(page);
  return seen.slots.length > 0 && seen.exact ? { slot: seen.slots[0], time: seen.times[0] }
                                             : { slot: -1, time: Infinity };
}

// Behind a server's strict Content-Security-Policy: the page runs and is
// styled, and the policy refuses nothing.
async function testStrictPolicy(base) {
  await withPage(base, '... and nothing is refused or logged as an error', async (page) => {
    await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
    const answer = await page.goto(base, { waitUntil: 'load' });
    check(answer.headers()['content-security-policy'] === kStrictPolicy,
          `served with Content-Security-Policy: ${answer.headers()['content-security-policy']}`);
    const { slot } = await firstFrame(page, 10000);
    check(slot === kStartSlot, `under that policy the first frame shows: slot ${slot}`);
    const look = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      canvas.dispatchEvent(menu);
      return { width: getComputedStyle(canvas).width,
               caption: getComputedStyle(document.getElementById('caption')).whiteSpace,
               menuKept: menu.defaultPrevented };
    });
    check(look.width === '516px' && look.caption === 'pre',
          `the page's style applies (picture ${look.width}, caption white-space ${look.caption})`);
    check(look.menuKept, "the picture keeps the browser's context menu away");
  });
}

// Behind a policy that forbids compiling WebAssembly: one line naming what
// the policy must allow.
async function testPolicyWithoutWebAssembly(base) {
  await withPage(base, '... and logs nothing but the refusal', async (page) => {
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(
      () => /cannot start/.test(document.getElementById('status').textContent),
      { timeout: 10000 }).catch(() => {});
    const status = await page.$eval('#status', (e) => e.textContent);
    check(/Content-Security-Policy/.test(status) && status.includes("'wasm-unsafe-eval'") &&
          !status.includes('\n') && !/Aborted|ASSERTIONS/.test(status),
          `under a policy without 'wasm-unsafe-eval' the page says what it needs: "${status}"`);
  }, /WebAssembly|wasm-unsafe-eval|policy violation: script-src/);
}

// Opened from the file system: one line saying how to serve the folder.
async function testOpenedAsFile() {
  const folder = path.resolve(pageDir);
  const url = pathToFileURL(path.join(folder, 'index.html')).href;
  await withPage(url.replace(/index\.html$/, ''), '... and logs no error', async (page) => {
    await page.goto(url, { waitUntil: 'load' });
    await sleep(500);
    const status = await page.$eval('#status', (e) => e.textContent);
    check(/served by a web server/.test(status) &&
          status.includes(`python3 -m http.server -d ${folder} 8000`) &&
          status.includes('http://localhost:8000/') && !status.includes('\n'),
          `opened as a file, the page says how to serve it: "${status}"`);
  });
}

// The program missing or cut short on the server: one plain line, not
// the runtime's abort.
async function testBrokenProgram() {
  for (const [what, program, expected, logged, file] of [
    ['with index.wasm missing', () => null, /index\.wasm is not on the server \(HTTP 404\)/,
     /404/],
    ['with index.wasm cut short', (bytes) => bytes.subarray(0, bytes.length >> 1),
     /index\.wasm is damaged or incomplete/, null],
    ['with index.wasm not WebAssembly at all', () => Buffer.from('<html>Not found</html>'),
     /index\.wasm is damaged or incomplete/, null],
    ['with index.js missing', () => null, /index\.js is not on the server/, /404|index\.js/,
     'index.js'],
  ]) {
    const dir = pageFolderWith(program, file);
    try {
      await serving(dir, null, async (base) => {
        await withPage(base, '... and logs no other error', async (page) => {
          await page.goto(base, { waitUntil: 'load' });
          await page.waitForFunction(
            () => /cannot start/.test(document.getElementById('status').textContent),
            { timeout: 10000 }).catch(() => {});
          const status = await page.$eval('#status', (e) => e.textContent);
          check(expected.test(status) && /[Cc]opy/.test(status) && !status.includes('\n') &&
                !/Aborted|ASSERTIONS|RuntimeError/.test(status),
                `${what} the page says so plainly: "${status}"`);
        }, logged);
      });
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
}

// The program's download blocked on the way (as by a proxy or an
// extension): one plain line, not the runtime's abort.
async function testBlockedProgram(base) {
  await withPage(base, '... and logs no other error', async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().endsWith('/index.wasm')) request.abort('blockedbyclient');
      else request.continue();
    });
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(
      () => /cannot start/.test(document.getElementById('status').textContent),
      { timeout: 10000 }).catch(() => {});
    const status = await page.$eval('#status', (e) => e.textContent);
    check(/index\.wasm could not be fetched/.test(status) && !status.includes('\n') &&
          !/Aborted|ASSERTIONS|RuntimeError/.test(status),
          `with index.wasm blocked the page says so plainly: "${status}"`);
  }, /index\.wasm|ERR_BLOCKED_BY_CLIENT/);
}

// On a slow network: the status line says how much of the program has come
// before the first frame, and clears once it runs.
async function testSlowNetwork(base) {
  const kbits = 1600;
  await withPage(base, '... and logs no error', async (page) => {
    await page.evaluateOnNewDocument(samplePictureArea, pictureLayouts);
    await page.evaluateOnNewDocument(recordStatus);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: (kbits * 1000) / 8,
      uploadThroughput: (kbits * 1000) / 8 });
    await page.goto(base, { waitUntil: 'load', timeout: 60000 });
    const { slot, time: frameAt } = await firstFrame(page, 60000);
    await sleep(300);
    const statuses = await page.evaluate(() => window.__statuses);
    const shares = statuses.filter((s) => s.time < frameAt)
      .map((s) => /Loading the viewer… (\d+) %/.exec(s.text)).filter(Boolean)
      .map((m) => Number(m[1]));
    check(slot === kStartSlot, `at ${kbits} kbit/s the first frame shows: slot ${slot}`);
    check(shares.length >= 3 && new Set(shares).size >= 3 &&
          shares.every((share, i) => i === 0 || share >= shares[i - 1]) && shares.at(-1) < 100,
          `before it the status line says how much has loaded: ${shares.join(' ')} %`);
    const last = await page.$eval('#status', (e) => e.textContent);
    check(last === '', `once the viewer runs the status line is empty: "${last}"`);
    console.log(`     first frame ${frameAt.toFixed(0)} ms after navigation at ${kbits} kbit/s`);
  });
}

await serving(pageDir, null, async (base) => {
  await testViewer(base);
  await measureFastestSpeed(base);
  await testKeyboardSharing(base);
  await testStartAgain(base);
  await testPhone(base);
  await testScaledPage(base);
  await testDoubleClick(base);
  await testWithoutWebAssembly(base);
  await testSlowNetwork(base);
  await testBlockedProgram(base);
});
await serving(pageDir, { name: 'Content-Security-Policy', value: kStrictPolicy },
              testStrictPolicy);
await serving(pageDir, { name: 'Content-Security-Policy', value: "default-src 'self'" },
              testPolicyWithoutWebAssembly);
await testOpenedAsFile();
await testBrokenProgram();
await testBroken2xFrames();
if (failures > 0) {
  console.log(`${failures} page check(s) failed`);
  process.exit(1);
}
console.log('all page checks passed');
