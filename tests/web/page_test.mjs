// The web page in Debian's headless Chromium: it loads without a console
// error, shows the frames pixel for pixel in order, answers the caption's
// keys (the keypad's too), space and the pointer, ends on Esc and says so.
// Prints what it measures (first frame, period, busy share); asserts no
// timing.
//
// Usage: node page_test.mjs <page folder> <frame hashes JSON>
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import net from 'node:net';
import puppeteer from 'puppeteer-core';

const [pageDir, hashesFile] = process.argv.slice(2);
const { width, height, slots: slotHashes } = JSON.parse(readFileSync(hashesFile, 'utf8'));
const kPositions = 18;
const kLarge = 18;  // slots 18..35: the large-lift set the machine starts in
const kStartSlot = 19;
const kChrome = '/usr/bin/chromium';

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
const slotOf = (hash) => slotHashes.indexOf(hash);
const emptyHash = (() => {
  let hash = 2166136261;
  for (let i = 0; i < 3 * width * height; ++i) hash = Math.imul(hash, 16777619);
  return hash >>> 0;
})();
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

async function serve(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '-d', dir,
                                   String(port)], { stdio: 'ignore' });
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

// Runs in the page before its own scripts: on every animation frame, while
// sampling is on, hashes the picture area's pixels as frame_hashes does
// (FNV-1a over red, green, blue) and notes each change with its time.
function samplePictureArea(edge, w, h) {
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
      const data = context.getImageData(edge, edge, w, h).data;
      let hash = 2166136261;
      for (let i = 0; i < data.length; i += 4) {
        hash = Math.imul(hash ^ data[i], 16777619);
        hash = Math.imul(hash ^ data[i + 1], 16777619);
        hash = Math.imul(hash ^ data[i + 2], 16777619);
      }
      hash >>>= 0;
      if (hash !== last) window.__changes.push({ time, hash });
      last = hash;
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

// Watches a page for anything it logs as an error, any script error and any
// request outside the served folder.
function watch(page, base) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    else if (message.type() === 'warn') console.log(`     (console warning: ${message.text()})`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    if (!request.url().startsWith(base) && !request.url().startsWith('data:')) {
      problems.push(`request outside the page's folder: ${request.url()}`);
    }
  });
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  return problems;
}

// A fresh browser and page, watched from the start: runs `body` on the page,
// then checks that nothing was logged as an error (`what` names that check),
// and closes the browser whatever happened.
async function withPage(base, what, body) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const problems = watch(page, base);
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
  const seen = (await changes(page)).filter((c) => c.hash !== emptyHash);
  return { slots: seen.map((c) => slotOf(c.hash)), times: seen.map((c) => c.time),
           exact: seen.every((c) => slotOf(c.hash) >= 0) };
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
    await page.evaluateOnNewDocument(samplePictureArea, 2, width, height);
    await page.goto(base, { waitUntil: 'load' });

    // The start: the first frame, then running forwards at ten a second.
    await page.waitForFunction(() => window.__changes.length > 0, { timeout: 10000 });
    await sleep(3000);
    const start = await shownSlots(page);
    check(start.exact, 'every picture shown is one of the frames, pixel for pixel');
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
    const current = async () => {
      const shown = await page.evaluate(() => {
        const data = document.getElementById('canvas').getContext('2d')
          .getImageData(2, 2, 512, 384).data;
        let hash = 2166136261;
        for (let i = 0; i < data.length; i += 4) {
          hash = Math.imul(hash ^ data[i], 16777619);
          hash = Math.imul(hash ^ data[i + 1], 16777619);
          hash = Math.imul(hash ^ data[i + 2], 16777619);
        }
        return hash >>> 0;
      });
      return slotOf(shown);
    };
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
    check(/has ended/.test(status) && /[Rr]eload/.test(status),
          `after Esc the page says the viewer has ended: "${status}"`);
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

    for (const name of ['LICENSE', 'THIRD-PARTY-NOTICES.txt']) {
      const href = await page.$eval(`a[href="${name}"]`, (a) => a.href).catch(() => '');
      const answer = href ? await fetch(href) : null;
      check(answer !== null && answer.ok && (await answer.text()).length > 500,
            `the page links to ${name}, served beside it`);
    }
  });
}

// A double click on the picture ends the program too.
async function testDoubleClick(base) {
  await withPage(base, '... and logs no error', async (page) => {
    await page.evaluateOnNewDocument(samplePictureArea, 2, width, height);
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

const { server, base } = await serve(pageDir);
try {
  await testViewer(base);
  await testDoubleClick(base);
  await testWithoutWebAssembly(base);
} finally {
  server.kill();
}
if (failures > 0) {
  console.log(`${failures} page check(s) failed`);
  process.exit(1);
}
console.log('all page checks passed');
