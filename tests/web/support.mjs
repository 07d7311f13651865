// SPDX-License-Identifier: GPL-3.0-or-later
// What the web page tests share: the built site served on 127.0.0.1 by the
// test itself, headless Chromium through puppeteer-core, the script host
// run on a fresh copy of the same book, and canvas comparisons.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const siteDir = path.resolve(root, process.env.TINTAMO_SITE || 'build-web/site');
export const nativeDir = path.resolve(root, process.env.BUILD_DIR || 'build');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Serves `dir` at the root; `options.missing` lists file names answered
// with 404, `options.under` maps the paths ('/a/') where copies of a site
// stand to their directories, and `server.down` makes every request fail as
// if the network were gone.
export async function serveSite(dir = siteDir, options = {}) {
  const missing = new Set(options.missing || []);
  const under = Object.entries(options.under || { '/': dir });
  const server = http.createServer((req, res) => {
    if (server.down) {
      req.socket.destroy();
      return;
    }
    const whole = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const [copy, copyDir] = under.find(([u]) => whole.startsWith(u)) || [];
    const name = copy === undefined ? '' : whole.slice(copy.length) || 'index.html';
    const file = path.join(copyDir || dir, name);
    if (!name || missing.has(name) || !file.startsWith(copyDir || dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

// A fresh browser profile each time: nothing kept from an earlier run.
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tintamo-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
  browser.profile = profile;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A test file's site and browser: served and launched before its first
// test, closed after its last. Read `site.server` and `site.browser` inside
// the tests (they are set when the tests run).
export function useSiteAndBrowser() {
  const site = { server: null, browser: null };
  before(async () => {
    site.server = await serveSite();
    site.browser = await launchBrowser();
  });
  after(async () => {
    await site.browser.close();
    site.server.close();
  });
  return site;
}

export async function openPage(browser, url, viewport = { width: 1024, height: 800 }) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push('page error: ' + e.message));
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// A page in a browser context of its own, which shares no storage with
// the other pages; `page.context.close()` ends both.
export async function openFreshPage(browser, url, viewport) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url, viewport);
  page.context = context;
  return page;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the program has shown its first frame and then no new frame
// for `quietMs`.
export async function settle(page, quietMs = 700, limitMs = 20000) {
  const end = Date.now() + limitMs;
  let last = -1;
  let since = Date.now();
  while (Date.now() < end) {
    const frames = await page.evaluate(() => (window.tintamoPage ? window.tintamoPage.frames : 0));
    if (frames !== last) {
      last = frames;
      since = Date.now();
    } else if (frames > 0 && Date.now() - since >= quietMs) {
      return frames;
    }
    await sleep(50);
  }
  throw new Error('the screen did not settle');
}

// The client coordinates of the centre of a screen pixel.
export async function clientPoint(page, x, y) {
  return page.evaluate(
    (x, y) => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.left + ((x + 0.5) * r.width) / 320, y: r.top + ((y + 0.5) * r.height) / 200 };
    },
    x,
    y,
  );
}

export async function clickPixel(page, x, y) {
  const p = await clientPoint(page, x, y);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await sleep(60);
  await page.mouse.up();
}

export async function tapPixel(page, x, y) {
  const p = await clientPoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// The program reads and drops keys while it starts and pauses between its
// screens, so the steps wait as long as the script host's script does: each
// step is an action and the ticks (1/18.2 s) to wait after it.
export const kTickMs = 1000 / 18.2065;
// A first visit: both title pages, the setup program's "Exit/Save Setup" and
// its Save screen, the title pages once more.
export const firstVisit = [
  ['wait', 30], ['key', 'Enter', 20], ['key', 'Enter', 60], ['key', '6', 5], ['key', 'Enter', 30],
  ['key', 'Enter', 30], ['key', 'Enter', 30], ['key', 'Enter', 60],
];
// A later visit: the title pages only.
export const laterVisit = [['wait', 30], ['key', 'Enter', 20], ['key', 'Enter', 60]];

// The steps as script host lines; "tap" is a click there.
export function scriptLines(steps) {
  return steps.flatMap((s) => {
    if (s[0] === 'wait') return [`wait ${s[1]}`];
    if (s[0] === 'key') return [`key ${s[1]}`, `wait ${s[2]}`];
    if (s[0] === 'stick') return [`gamepad a ${s[1]} ${s[2]}`, `wait ${s[3]}`];
    if (s[0] === 'button') return [`gamepad ${s[2] ? 'press' : 'release'} ${s[1]}`, `wait ${s[3]}`];
    return [`click ${s[1]} ${s[2]}`, `wait ${s[3]}`];
  });
}

// A gamepad for the page, connected from the start: the Gamepad API as the
// page sees it, with the stick and buttons the "stick" and "button" steps
// set.
export async function plugFakeGamepad(page) {
  await page.evaluateOnNewDocument(() => {
    const pad = { id: 'test pad', index: 0, connected: true, axes: [0, 0, 0, 0], buttons: [] };
    for (let i = 0; i < 4; ++i) pad.buttons.push({ pressed: false, value: 0 });
    window.testGamepad = pad;
    Object.defineProperty(navigator, 'getGamepads', { value: () => [pad] });
    window.addEventListener('load', () => window.dispatchEvent(new Event('gamepadconnected')));
  });
}

// A key as the script host names it ("Enter", "6", "Alt+P") on the page's
// keyboard.
async function pressNamedKey(page, name) {
  const parts = name.split('+');
  const key = parts.pop();
  const held = parts.map((m) => ({ alt: 'Alt', ctrl: 'Control', shift: 'Shift' })[m.toLowerCase()]);
  for (const m of held) await page.keyboard.down(m);
  await page.keyboard.press(key.length === 1 && held.length ? key.toLowerCase() : key);
  for (const m of held.reverse()) await page.keyboard.up(m);
}

// The steps in the browser: keys on the keyboard, "click" with the mouse,
// "tap" with a finger, "strip" the page's on-screen key of that code,
// "stick" (x, y: -32768..32767) and "button" (1, 2; held) on the gamepad
// of plugFakeGamepad.
export async function runSteps(page, steps) {
  await settle(page);
  for (const s of steps) {
    if (s[0] === 'key') await pressNamedKey(page, s[1]);
    else if (s[0] === 'click') await clickPixel(page, s[1], s[2]);
    else if (s[0] === 'tap') await tapPixel(page, s[1], s[2]);
    else if (s[0] === 'strip') await page.tap(`#keys button[data-code="${s[1]}"]`);
    else if (s[0] === 'stick') await page.evaluate((x, y) => { window.testGamepad.axes.splice(0, 2, x / 32767, y / 32767); }, s[1], s[2]);
    else if (s[0] === 'button') await page.evaluate((b, held) => { window.testGamepad.buttons[b - 1].pressed = held; }, s[1], s[2]);
    await sleep(s[s.length - 1] * kTickMs);
    await settle(page);
  }
}

// Runs the script host on a fresh copy of the built book, once per list of
// script lines (each run starting the program afresh on the same book), and
// returns the screenshot `name` the last run takes, as a base64 PNG;
// `extra` are more options (--mouse absent).
export function scriptHostScreenshot(runs, name, machine, extra = []) {
  return scriptHostRun(runs, machine, (work) => fs.readFileSync(path.join(work, name)).toString('base64'), name, extra);
}

// Runs the script host as above and hands its output directory to `take`
// before it is removed; `screenshot` names a screenshot the last run takes,
// `extra` are more options (a printer output).
export function scriptHostRun(runs, machine, take, screenshot, extra = []) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tintamo-script-'));
  try {
    const book = path.join(work, 'book');
    fs.cpSync(path.join(nativeDir, 'book'), book, {
      recursive: true,
      filter: (src) => !/CMakeFiles|cmake_install\.cmake$/.test(src),
    });
    runs.forEach((lines, i) => {
      const last = i === runs.length - 1;
      const script = path.join(work, `run${i}.txt`);
      fs.writeFileSync(script, [...lines, ...(last && screenshot ? [`screenshot ${screenshot}`] : []), 'quit', ''].join('\n'));
      const args = ['--book', book, '--host', 'script', '--script', script, '--out', work, ...extra];
      if (machine) args.push('--machine', machine);
      execFileSync(path.join(nativeDir, 'bin/tintamo'), args, { stdio: 'pipe' });
    });
    return take(work);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// A function in the page that loads an image (a URL or a data: URL) and
// resolves to its pixels (ImageData). Hand the handle to page.evaluate as
// an argument; it lasts until the page navigates.
export function pageImageLoader(page) {
  return page.evaluateHandle(() => async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return g.getImageData(0, 0, c.width, c.height);
  });
}

// Compares the page's canvas with a PNG pixel for pixel; returns the number
// of pixels that differ and the first of them.
export async function compareCanvas(page, pngBase64) {
  return page.evaluate(async (load, b64) => {
    const image = await load('data:image/png;base64,' + b64);
    const want = image.data;
    const screen = document.getElementById('screen');
    const got = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    if (image.width !== screen.width || image.height !== screen.height) return { differ: -1, first: 'size' };
    let differ = 0;
    let first = null;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
        if (!first) first = { x: (i / 4) % image.width, y: Math.floor(i / 4 / image.width), want: [...want.slice(i, i + 3)], got: [...got.slice(i, i + 3)] };
        ++differ;
      }
    }
    return { differ, first, got: differ ? screen.toDataURL('image/png').split(',')[1] : null };
  }, await pageImageLoader(page), pngBase64);
}

// Where the screens that differ are left for a look: the expected and the
// actual image side by side.
export const failureDir = process.env.TINTAMO_WEB_FAILURES || path.join(os.tmpdir(), 'tintamo-web-failures');
export function keepFailure(name, wantBase64, gotBase64) {
  fs.mkdirSync(failureDir, { recursive: true });
  const stem = path.join(failureDir, name.replace(/[^a-z0-9]+/gi, '-'));
  fs.writeFileSync(stem + '-want.png', Buffer.from(wantBase64, 'base64'));
  fs.writeFileSync(stem + '-got.png', Buffer.from(gotBase64, 'base64'));
  return stem;
}
