// SPDX-License-Identifier: GPL-3.0-or-later
// The book in the browser's storage: starting afresh asks first and keeps
// the coloured book aside, a newer default book's pictures reach it, and a
// browser that refuses storage gets a note while the colouring goes on.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  compareCanvas, firstVisit, keepFailure, openPage, runSteps, scriptHostScreenshot, scriptLines,
  useSiteAndBrowser,
} from './support.mjs';

const site = useSiteAndBrowser();

const sky = [['click', 185, 187, 10], ['click', 100, 60, 10]];

test('Start afresh asks first; declined it keeps the book, accepted it keeps it aside and starts from the default book', async () => {
  const context = await site.browser.createBrowserContext();
  const page = await openPage(context, site.server.url);
  await runSteps(page, [...firstVisit, ...sky, ['key', '.', 30]]);
  await page.waitForFunction(() => !window.tintamoPage.book.pending());
  const questions = [];
  page.once('dialog', (d) => questions.push(d.message()) && d.dismiss());
  await page.click('#afresh');
  assert.match(questions[0], /^Start the book afresh\?/);
  assert.equal(await page.evaluate(() => window.tintamoPage.frames > 0), true, 'still colouring');
  const coloured = await page.evaluate(() => window.tintamoPage.book.files().book);
  page.once('dialog', (d) => d.accept());
  await Promise.all([page.waitForNavigation(), page.click('#afresh')]);
  // A fresh book: the first start's setup program comes again.
  await runSteps(page, firstVisit);
  const want = scriptHostScreenshot([scriptLines(firstVisit)], 'want.png');
  assert.equal((await compareCanvas(page, want)).differ, 0, 'the uncoloured first picture');
  // The coloured book is kept aside, whole; the fresh one is the default's.
  const files = await page.evaluate(() => window.tintamoPage.book.files());
  assert.deepEqual(files.backup, coloured);
  assert.notDeepEqual(files.book, coloured);
  await context.close();
});

test('storage refused: the page says the colouring will not be kept, and colouring goes on', async () => {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  });
  await page.setViewport({ width: 1024, height: 800 });
  await page.goto(site.server.url);
  await runSteps(page, [...firstVisit, ...sky]);
  assert.match(await page.$eval('#note', (e) => e.textContent), /will not be kept/);
  const want = scriptHostScreenshot([scriptLines([...firstVisit, ...sky])], 'want.png');
  const result = await compareCanvas(page, want);
  if (result.differ) keepFailure('storage-refused', want, result.got);
  assert.equal(result.differ, 0, 'the sky filled as on the desktop');
  await context.close();
});

// A book stored by an earlier version, which lacked the default book's last
// picture: the next start adds it at the end and keeps the colouring.
test('a newer default book\'s picture reaches the stored book, the colouring kept', async () => {
  const context = await site.browser.createBrowserContext();
  const page = await openPage(context, site.server.url);
  await runSteps(page, [...firstVisit, ...sky, ['key', '.', 30]]);
  await page.waitForFunction(() => !window.tintamoPage.book.pending());
  const shippedList = await page.evaluate(() => FS.readFile('/default-book/kidsbook.txt', { encoding: 'utf8' }));
  const lastLine = shippedList.trimEnd().split('\n').pop();
  const lastName = lastLine.replace(/^".*" /, '').replace(/\..*$/, '');
  // What an earlier version left: no record, no last picture.
  const older = await page.evaluate((name) => {
    const book = '/data/tintamo/book';
    const list = FS.readFile(book + '/kidsbook.txt', { encoding: 'utf8' }).trimEnd().split('\n');
    list.pop();
    FS.writeFile(book + '/kidsbook.txt', list.join('\n') + '\n');
    for (const dir of ['pictures', 'desc', 'demo']) {
      for (const f of FS.readdir(book + '/' + dir)) {
        if (f.split('.')[0].toUpperCase() === name) FS.unlink(book + '/' + dir + '/' + f);
      }
    }
    FS.unlink(book + '/shipped.txt');
    return window.tintamoPage.book.files().book;
  }, lastName);
  await page.waitForFunction(() => !window.tintamoPage.book.pending());
  await page.reload();
  await page.waitForFunction(() => window.tintamoPage.frames > 0);
  await page.waitForFunction(() => !window.tintamoPage.book.pending());
  const now = await page.evaluate(() => window.tintamoPage.book.files().book);
  const list = await page.evaluate(() => FS.readFile('/data/tintamo/book/kidsbook.txt', { encoding: 'utf8' }));
  assert.equal(list.trimEnd().split('\n').pop(), lastLine);
  for (const [file, print] of Object.entries(older)) {
    if (file !== 'kidsbook.txt') assert.equal(now[file], print, file);
  }
  assert.ok(now['shipped.txt'], 'the record is written');
  await context.close();
});
