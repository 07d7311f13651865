// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a site: the on-screen keys, printing into the print view,
// working offline after one visit, and a readable message when its files
// cannot be loaded.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  compareCanvas, firstVisit, keepFailure, openFreshPage, pageImageLoader, runSteps, scriptHostRun,
  scriptHostScreenshot, scriptLines, serveSite, settle, useSiteAndBrowser,
} from './support.mjs';

const site = useSiteAndBrowser();

const freshPage = (url, viewport) => openFreshPage(site.browser, url, viewport);

test('the on-screen keys drive the setup program on a tablet', async () => {
  const page = await freshPage(site.server.url, { width: 1024, height: 768, hasTouch: true, isMobile: true });
  const codes = { Enter: 'Enter', 6: 'Digit6' };
  const steps = firstVisit.map((s) => (s[0] === 'key' ? ['strip', codes[s[1]], s[2]] : s));
  await runSteps(page, steps);
  const want = scriptHostScreenshot([scriptLines(firstVisit)], 'want.png');
  const result = await compareCanvas(page, want);
  if (result.differ) keepFailure('on-screen-keys', want, result.got);
  assert.equal(result.differ, 0, `the drawing screen differs: ${JSON.stringify(result.first)}`);
  await page.context.close();
});

// The key strip comes by itself wherever the program waits for keys and
// goes at the drawing screen, where the pointer does everything.
test('the key strip shows while the program waits for keys', async () => {
  const page = await freshPage(site.server.url);
  const moments = [
    ['the first title page', [['wait', 30]], true],
    ['the setup program', [['key', 'Enter', 20], ['key', 'Enter', 60]], true],
    ['the drawing screen', firstVisit.slice(3), false],
    ['the question at Stop', [['key', 'Alt+Q', 40]], true],
    ['the drawing screen after No', [['key', 'n', 30]], false],
  ];
  for (const [where, steps, shown] of moments) {
    await runSteps(page, steps);
    assert.equal(await page.$eval('#keys', (e) => !e.hidden), shown, `the key strip at ${where}`);
  }
  await page.context.close();
});

// The address names the program's files as the desktop's command line
// does: here the title file, shown as the first title page.
test('files= in the address names the program\'s files', async () => {
  const page = await freshPage(`${site.server.url}?files=message.txt`);
  await runSteps(page, [['wait', 30]]);
  const want = scriptHostScreenshot([scriptLines([['wait', 30]])], 'want.png', undefined, ['message.txt']);
  const result = await compareCanvas(page, want);
  if (result.differ) keepFailure('files', want, result.got);
  assert.equal(result.differ, 0, `the title page differs: ${JSON.stringify(result.first)}`);
  await page.context.close();
});

test('a key the title page does not take sounds the error tone through WebAudio', async () => {
  const page = await freshPage(site.server.url);
  await runSteps(page, [['wait', 30], ['key', 'x', 20]]);
  const { played, rate } = await page.evaluate(() => ({
    played: window.tintamoPage.samplesPlayed,
    rate: window.tintamoPage.audioRate(),
  }));
  // The script host's log of the same sound: the segments' durations.
  const log = scriptHostRun([scriptLines([['wait', 30], ['key', 'x', 20]])], null, (work) =>
    fs.readFileSync(path.join(work, 'tones.log'), 'utf8'), null);
  const micros = log.split('\n').filter((l) => /^\d/.test(l)).reduce((sum, l) => sum + Number(l.split(' ')[2]), 0);
  assert.ok(micros > 0, 'the script host heard the error tone');
  // Each segment's samples are cut to whole samples.
  const want = (micros * rate) / 1e6;
  assert.ok(played <= want && played > want - log.split('\n').length, `${played} samples for ${micros} us at ${rate} Hz`);
  await page.context.close();
});

test('without sound the page works on, silent', async () => {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    delete window.AudioContext;
    window.AudioContext = undefined;
  });
  await page.setViewport({ width: 1024, height: 800 });
  await page.goto(site.server.url);
  await runSteps(page, [...firstVisit, ['key', 'x', 10]]);
  const want = scriptHostScreenshot([scriptLines([...firstVisit, ['key', 'x', 10]])], 'want.png');
  const result = await compareCanvas(page, want);
  assert.equal(result.differ, 0, 'the drawing screen as on the desktop');
  assert.equal(await page.evaluate(() => window.tintamoPage.samplesPlayed), 0);
  await context.close();
});

test('Print opens the print view with the page image the virtual printer makes', async () => {
  const page = await freshPage(site.server.url);
  const print = [['key', 'Alt+P', 40], ['key', 'y', 100]];
  await runSteps(page, [...firstVisit, ...print]);
  await page.waitForFunction(() => window.tintamoPage.printJobs >= 1, { timeout: 30000 });
  assert.equal(await page.$eval('#printView', (e) => e.hidden), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'printNow', 'the keyboard is at the print view');
  assert.match(await page.$eval('#printNote', (e) => e.textContent), /printout ready to print \(1 page\)/);
  // The same job on the desktop's virtual printer: its PNG page.
  const want = scriptHostRun([scriptLines([...firstVisit, ...print])], null, (work) => {
    const pngs = fs.readdirSync(work).filter((f) => f.endsWith('.png'));
    assert.equal(pngs.length, 1, `one page printed by the script host: ${pngs}`);
    return fs.readFileSync(path.join(work, pngs[0])).toString('base64');
  }, null, ['--printer', 'pdf', '--paper', 'letter']);
  const result = await page.evaluate(async (load, b64) => {
    const got = await load(document.querySelector('#printPages img').src);
    const want = await load('data:image/png;base64,' + b64);
    if (got.width !== want.width || got.height !== want.height) return { size: [got.width, got.height, want.width, want.height] };
    let differ = 0;
    let inked = 0;
    for (let i = 0; i < got.data.length; i += 4) {
      if (got.data[i] !== want.data[i]) ++differ;
      if (got.data[i] < 128) ++inked;
    }
    return { differ, inked, width: got.width };
  }, await pageImageLoader(page), want);
  assert.equal(result.size, undefined, `page sizes differ: ${result.size}`);
  assert.equal(result.width, 2550, 'a Letter page at 300 dots per inch');
  assert.ok(result.inked > 10000, 'the page carries the picture');
  assert.equal(result.differ, 0, 'the page image is the desktop printer\'s page');
  await page.context.close();
});

test('Stop ends the program; the page says so and starts it again', async () => {
  const page = await freshPage(site.server.url);
  await runSteps(page, [...firstVisit, ['key', 'Alt+Q', 40]]);
  await page.keyboard.press('y');
  await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 15000 });
  assert.equal(await page.$eval('#messageText', (e) => e.textContent), 'Tintamo has ended.');
  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  await settle(page);
  assert.equal(await page.$eval('#message', (e) => e.hidden), true);
  await page.context.close();
});

test('after one visit the page works without the network', async () => {
  const page = await freshPage(site.server.url);
  await settle(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  site.server.down = true;
  try {
    await page.reload();
    await settle(page);
    assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true, 'served by the worker');
    assert.equal(await page.$eval('#message', (e) => e.hidden), true, page.consoleLines.join('\n'));
  } finally {
    site.server.down = false;
  }
  await page.context.close();
});

const missingFiles = [
  ['tintamo.wasm', 'the program'], ['tintamo.data', 'the book'], ['tintamo.js', 'the program'], ['tintamo-page.js', 'the page'],
];
for (const [missing, said] of missingFiles) {
  test(`a readable message when ${missing} cannot be loaded`, async () => {
    const broken = await serveSite(undefined, { missing: [missing] });
    const page = await freshPage(broken.url);
    await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 15000 });
    const text = await page.$eval('#messageText', (e) => e.textContent);
    assert.equal(text, `Tintamo could not start: ${said} (${missing}) could not be loaded. Check the connection and start again.`);
    assert.equal(await page.$eval('#again', (e) => e.hidden), false, 'it offers to start again');
    await page.context.close();
    broken.close();
  });
}
