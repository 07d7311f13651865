// SPDX-License-Identifier: GPL-3.0-or-later
// The child's picture in colour on a tablet: Save picture downloads the
// coloured picture area as a PNG named after its title (or hands it to the
// share sheet where the browser offers one), and with the colour printer
// chosen a print shows the colour page in the print view.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import { openPage, pageImageLoader, runSteps, useSiteAndBrowser } from './support.mjs';

const tablet = { width: 768, height: 1024, hasTouch: true, isMobile: true };
const turnPage = [['key', '1', 5], ['key', 'Enter', 20]];
// A first visit whose setup chooses the book's last printer, the colour
// printer (the list's fifth page, its seventh entry), on LPT1.
const colourPrinterVisit = [
  ['wait', 30], ['key', 'Enter', 20], ['key', 'Enter', 60], ['key', '4', 5], ['key', 'Enter', 30],
  ...Array(6).fill(turnPage).flat(), ['key', '8', 5], ['key', 'Enter', 30], ['key', 'Enter', 30],
  ['key', '6', 5], ['key', 'Enter', 30], ['key', 'Enter', 30], ['key', 'Enter', 30], ['key', 'Enter', 60],
];
// Light blue, then the first picture's sky, by finger.
const colourTheSky = [['tap', 185, 187, 10], ['tap', 100, 60, 10]];
const title = 'My House';
// The picture area: 280 x 144 screen pixels from (20, 24), each 1.2 times
// as tall as wide on a 4:3 display.
const area = { x: 20, y: 24, width: 280, height: 144 };
const savedHeight = Math.round((1280 * area.height * 1.2) / area.width);

const site = useSiteAndBrowser();
let page;
let downloads;

// The page on a tablet, the colour printer chosen and the sky coloured,
// made once for the tests below (the site's own hooks start the browser).
let opened = null;
function colouredPage() {
  opened ||= openColoured();
  return opened;
}
async function openColoured() {
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'tintamo-downloads-'));
  page = await openPage(site.browser, `${site.server.url}?paper=letter`, tablet);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  await runSteps(page, [...colourPrinterVisit, ...colourTheSky]);
}
after(() => downloads && fs.rmSync(downloads, { recursive: true, force: true }));

// The pixels of an image (a URL or base64 PNG) in the page, and how many of
// its pixels differ from the screen's picture area scaled to its size
// within the rectangle `at` (the whole image when not given).
async function differFromScreen(src, at) {
  return page.evaluate(async (load, src, area, at) => {
    const c = await load(src);
    const got = c.data;
    const screen = document.getElementById('screen');
    const want = screen.getContext('2d').getImageData(area.x, area.y, area.width, area.height).data;
    const r = at || { x: 0, y: 0, width: c.width, height: c.height };
    let differ = 0;
    for (let y = 0; y < r.height; ++y) {
      const sy = Math.floor(((y + 0.5) * area.height) / r.height);
      for (let x = 0; x < r.width; ++x) {
        const sx = Math.floor(((x + 0.5) * area.width) / r.width);
        const i = ((r.y + y) * c.width + r.x + x) * 4;
        const j = (sy * area.width + sx) * 4;
        if (got[i] !== want[j] || got[i + 1] !== want[j + 1] || got[i + 2] !== want[j + 2]) ++differ;
      }
    }
    return { width: c.width, height: c.height, differ, pixels: r.width * r.height };
  }, await pageImageLoader(page), src, area, at);
}

// A PNG's text chunks, keyword to text.
function pngTexts(bytes) {
  const texts = {};
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'tEXt') {
      const nul = data.indexOf(0);
      texts[data.toString('latin1', 0, nul)] = data.toString('latin1', nul + 1);
    }
    at += 12 + length;
  }
  return texts;
}

test('Save picture downloads the coloured picture named after its title', async () => {
  await colouredPage();
  const sky = await page.evaluate(() => [...document.getElementById('screen').getContext('2d').getImageData(100, 60, 1, 1).data.slice(0, 3)]);
  assert.notDeepEqual(sky, [255, 255, 255], 'the sky was coloured');
  await page.tap('#savePicture');
  const file = path.join(downloads, `${title}.png`);
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
  assert.deepEqual(fs.readdirSync(downloads), [`${title}.png`]);
  const png = fs.readFileSync(file);
  assert.equal(pngTexts(png).Title, title);
  const result = await differFromScreen('data:image/png;base64,' + png.toString('base64'));
  assert.deepEqual([result.width, result.height], [1280, savedHeight], 'the picture area at true proportions');
  assert.equal(result.differ, 0, 'every pixel is the screen\'s');
});

test('where the browser shares files, Save picture offers the share sheet instead', async () => {
  await colouredPage();
  await page.evaluate(() => {
    window.sharedFiles = [];
    navigator.canShare = (data) => Array.isArray(data.files);
    navigator.share = async (data) => { window.sharedFiles.push(...data.files.map((f) => [f.name, f.type, f.size])); };
  });
  const before = fs.readdirSync(downloads).length;
  await page.tap('#savePicture');
  await page.waitForFunction(() => window.sharedFiles.length > 0, { timeout: 10000 });
  const [[name, type, size]] = await page.evaluate(() => window.sharedFiles);
  assert.deepEqual([name, type], [`${title}.png`, 'image/png']);
  assert.ok(size > 1000);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(fs.readdirSync(downloads).length, before, 'no download besides the share');
});

test('a print with the colour printer chosen shows the colour page', async () => {
  await colouredPage();
  // Keys reach the program while the canvas has the focus, not Save picture.
  await page.focus('#screen');
  await runSteps(page, [['key', 'Alt+P', 40], ['key', 'y', 100]]);
  await page.waitForFunction(() => window.tintamoPage.printJobs >= 1, { timeout: 30000 });
  assert.match(await page.$eval('#printNote', (e) => e.textContent), /colour printout ready to print \(1 page\)/);
  const src = await page.$eval('#printPages img', (e) => e.src);
  assert.equal(await page.$$eval('#printPages img', (e) => e.length), 1);
  // A Letter sheet at 300 dots per inch; the picture half an inch in,
  // as wide as the margins leave, at the screen's proportions.
  const picture = { x: 150, y: 150, width: 2250, height: Math.floor((2250 * area.height * 1.2) / area.width) };
  const result = await differFromScreen(src, picture);
  assert.deepEqual([result.width, result.height], [2550, 3300]);
  assert.ok(result.differ < result.pixels / 100, `${result.differ} of ${result.pixels} pixels differ from the screen`);
  // The title lies under the picture, inside the margins.
  const inked = await page.evaluate(async (load, src, top) => {
    const { data, width } = await load(src);
    const band = data.subarray(top * width * 4, (top + 150) * width * 4);
    let dark = 0;
    for (let i = 0; i < band.length; i += 4) if (band[i] < 100) ++dark;
    return dark;
  }, await pageImageLoader(page), src, picture.y + picture.height + 20);
  assert.ok(inked > 500, 'the title is printed under the picture');
  // The browser's Print shows the print view's page and nothing else.
  await page.emulateMediaType('print');
  const shown = (selector) => page.$eval(selector, (e) => e.getClientRects().length > 0);
  assert.equal(await shown('#savePicture'), false);
  assert.equal(await shown('#printPages img'), true);
  await page.emulateMediaType(null);
});
