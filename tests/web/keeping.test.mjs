// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring kept in the browser: at once after a fill, so that a reload
// right after it loses nothing; Oops! after a keep taking back exactly the
// last fill; copies of the site at two paths of one server keeping their own
// books and files; and the book of an earlier version, which kept one book
// for the whole server, moving into its path's storage.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  clickPixel, compareCanvas, firstVisit, keepFailure, laterVisit, launchBrowser, openPage, runSteps,
  scriptHostScreenshot, scriptLines, serveSite, settle, siteDir,
} from './support.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Light blue from the palette, poured into the first picture's sky.
const blue = ['click', 185, 187, 10];
const sky = ['click', 100, 60, 10];
const oops = ['click', 273, 13, 36];
const turnAndBack = [['click', 58, 13, 60], ['click', 32, 13, 60]];

// The copy at /b/ is of another build: its worker has another version.
let server;
let browser;
let otherBuild;
before(async () => {
  otherBuild = fs.mkdtempSync(path.join(os.tmpdir(), 'tintamo-other-build-'));
  fs.cpSync(siteDir, otherBuild, { recursive: true });
  const worker = path.join(otherBuild, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/(const version = [^\n]*)'/, "$1-other'"));
  server = await serveSite(undefined, { under: { '/a/': siteDir, '/b/': otherBuild, '/': siteDir } });
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
  server.close();
  fs.rmSync(otherBuild, { recursive: true, force: true });
});

async function assertScreen(name, page, runs) {
  const want = scriptHostScreenshot(runs.map(scriptLines), 'want.png');
  const result = await compareCanvas(page, want);
  if (result.differ === 0) return;
  const stem = keepFailure(name, want, result.got);
  assert.fail(`${name}: ${result.differ} pixels differ from the script host's screen, first ${JSON.stringify(result.first)} (${stem}-*.png)`);
}

test('a reload 300 ms after a fill keeps the fill', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, server.url);
  await runSteps(page, [...firstVisit, blue]);
  await settle(page);
  await clickPixel(page, sky[1], sky[2]);
  await sleep(300);
  await page.reload();
  await runSteps(page, laterVisit);
  await assertScreen('reload-after-fill', page, [[...firstVisit, blue, sky], laterVisit]);
  await context.close();
});

test('Oops! after a keep takes back the fill for good', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, server.url);
  // Fill, wait 2 s (kept), Oops!, wait 2 s, the next page and back.
  const steps = [...firstVisit, blue, sky, ['wait', 36], oops, ...turnAndBack];
  await runSteps(page, steps);
  await assertScreen('oops-after-keep', page, [steps]);
  // The book in storage agrees.
  await page.waitForFunction(() => !window.tintamoPage.book.pending());
  await page.reload();
  await runSteps(page, laterVisit);
  await assertScreen('oops-after-keep-reload', page, [steps, laterVisit]);
  await context.close();
});

test('copies at /a/ and /b/ keep their own books and both start offline', async () => {
  const context = await browser.createBrowserContext();
  const a = await openPage(context, `${server.url}a/`);
  await runSteps(a, [...firstVisit, blue, sky]);
  await a.evaluate(() => navigator.serviceWorker.ready);
  const b = await openPage(context, `${server.url}b/`);
  await runSteps(b, firstVisit);
  await b.evaluate(() => navigator.serviceWorker.ready);
  await assertScreen('b-fresh-book', b, [firstVisit]);
  await a.waitForFunction(() => !window.tintamoPage.book.pending());
  server.down = true;
  try {
    for (const [page, name, runs] of [[a, 'a-offline', [[...firstVisit, blue, sky], laterVisit]], [b, 'b-offline', [firstVisit, laterVisit]]]) {
      // A tab in the background has its timers slowed down.
      await page.bringToFront();
      await page.reload();
      await settle(page);
      assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true, `${name}: served by its worker`);
      assert.equal(await page.$eval('#message', (e) => e.hidden), true, `${name}: ${page.consoleLines.join('\n')}`);
      await runSteps(page, laterVisit);
      await assertScreen(name, page, runs);
    }
  } finally {
    server.down = false;
  }
  await context.close();
});

// Makes the storage an earlier version left: the book under '/data' and a
// cache named 'tintamo-' and a version holding the site's files at `path`.
async function makeEarlierStorage(page, path) {
  await page.evaluate(async (path) => {
    const open = (name) => new Promise((resolve, reject) => {
      const r = indexedDB.open(name);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const from = await open('tintamo:' + path);
    const records = await new Promise((resolve) => {
      const all = [];
      const t = from.transaction('FILE_DATA', 'readonly');
      t.objectStore('FILE_DATA').openCursor().onsuccess = (e) => {
        const c = e.target.result;
        if (!c) return resolve(all);
        all.push([c.key, c.value]);
        c.continue();
      };
    });
    from.close();
    await new Promise((resolve) => { indexedDB.deleteDatabase('tintamo:' + path).onsuccess = resolve; });
    const to = await new Promise((resolve) => {
      const r = indexedDB.open('/data', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      r.onsuccess = () => resolve(r.result);
    });
    await new Promise((resolve) => {
      const t = to.transaction('FILE_DATA', 'readwrite');
      for (const [k, v] of records) t.objectStore('FILE_DATA').put(v, k);
      t.oncomplete = resolve;
    });
    to.close();
    for (const name of await caches.keys()) await caches.delete(name);
    const cache = await caches.open('tintamo-0123456789abcdef');
    await cache.put(new URL(path, location.href).href, new Response('earlier page'));
  }, path);
}

test('the book an earlier version kept moves to the path it was kept at', async () => {
  const context = await browser.createBrowserContext();
  const a = await openPage(context, `${server.url}a/`);
  await runSteps(a, [...firstVisit, blue, sky]);
  await a.waitForFunction(() => !window.tintamoPage.book.pending());
  await a.evaluate(() => navigator.serviceWorker.ready.then((r) => r.unregister()));
  await a.close();
  // From a page without the program, which would hold the storage open.
  const helper = await openPage(context, `${server.url}nothing`);
  await makeEarlierStorage(helper, '/a/');
  await helper.close();
  // Another path leaves it alone and starts with a fresh book.
  const b = await openPage(context, `${server.url}b/`);
  await runSteps(b, firstVisit);
  await assertScreen('earlier-b', b, [firstVisit]);
  const a2 = await openPage(context, `${server.url}a/`);
  await runSteps(a2, laterVisit);
  await assertScreen('earlier-a', a2, [[...firstVisit, blue, sky], laterVisit]);
  const left = await a2.evaluate(async () => ({
    databases: (await indexedDB.databases()).map((d) => d.name).sort(),
    caches: (await caches.keys()).filter((n) => n.startsWith('tintamo-')),
  }));
  assert.deepEqual(left, { databases: ['tintamo:/a/', 'tintamo:/b/'], caches: [] });
  await context.close();
});
