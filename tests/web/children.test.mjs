// SPDX-License-Identifier: GPL-3.0-or-later
// Several children on one browser: the first child added keeps the book
// coloured before, each further child starts a book of their own, the page
// asks "Who is colouring?" in every new tab once two are added, and each
// child's colouring comes back to them alone.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  compareCanvas, firstVisit, keepFailure, laterVisit, openPage, runSteps, scriptHostScreenshot, scriptLines,
  useSiteAndBrowser,
} from './support.mjs';

const site = useSiteAndBrowser();

const skyBlue = [['click', 185, 187, 10], ['click', 100, 60, 10]];
const skyGreen = [['click', 129, 175, 10], ['click', 100, 60, 10]];

async function addChild(page, name) {
  if (!(await page.$eval('#who', (d) => d.open))) await page.click('#whoButton');
  await page.$eval('#childName', (e, typed) => { e.value = typed; }, name);
  await page.click('#addChild button[type=submit]');
}

const childNames = (page) => page.$$eval('#children button', (bs) => bs.map((b) => b.textContent));

// A new tab: asks who is colouring, and starts with the child chosen.
async function tabFor(context, name) {
  const page = await openPage(context, site.server.url);
  await page.waitForSelector('#who[open]');
  assert.equal(await page.evaluate(() => window.tintamoPage.frames), 0, 'the program waits for the answer');
  assert.deepEqual(await childNames(page), ['Ana', 'Ben']);
  const buttons = await page.$$('#children button');
  await buttons[(await childNames(page)).indexOf(name)].click();
  return page;
}

async function closeKept(page) {
  await page.waitForFunction(() => !window.tintamoPage.book.pending());
  await page.close();
}

async function sameAs(page, what, steps) {
  const want = scriptHostScreenshot(steps.map(scriptLines), 'want.png');
  const result = await compareCanvas(page, want);
  if (result.differ) keepFailure(what, want, result.got);
  assert.equal(result.differ, 0, `${what}: ${JSON.stringify(result.first)}`);
}

test('each child keeps their own book across reloads, and the book before them goes to the first', async () => {
  const context = await site.browser.createBrowserContext();
  let page = await openPage(context, site.server.url);
  await runSteps(page, [...firstVisit, ...skyBlue]);
  // One child or none: nobody is asked, the one book goes on.
  await addChild(page, 'Ana');
  assert.equal(await page.$eval('#whoNote', (e) => e.textContent), '');
  await addChild(page, 'ana');
  assert.match(await page.$eval('#whoNote', (e) => e.textContent), /already there/);
  await addChild(page, 'Ben');
  assert.deepEqual(await childNames(page), ['Ana', 'Ben']);
  await page.click('#whoClose');
  await page.reload();
  assert.equal(await page.$eval('#who', (d) => d.open), false, 'a reload in the tab keeps the child');
  await closeKept(page);

  page = await tabFor(context, 'Ben');
  await runSteps(page, [...firstVisit, ...skyGreen]);
  await sameAs(page, 'ben-new-book', [[...firstVisit, ...skyGreen]]);
  await closeKept(page);

  page = await tabFor(context, 'Ana');
  await runSteps(page, laterVisit);
  await sameAs(page, 'ana-book-kept', [[...firstVisit, ...skyBlue], laterVisit]);
  assert.match(await page.$eval('#whoButton', (e) => e.textContent), /Ana/);
  await closeKept(page);

  page = await tabFor(context, 'Ben');
  await runSteps(page, laterVisit);
  await sameAs(page, 'ben-book-kept', [[...firstVisit, ...skyGreen], laterVisit]);
  await closeKept(page);
  await context.close();
});

test('a child\'s name is kept as plain, short text', async () => {
  const context = await site.browser.createBrowserContext();
  const page = await openPage(context, site.server.url);
  const cases = [
    ['  <b>Zoë</b>\u0007 ', '<b>Zoë</b>'],
    ['Mary   Jane', 'Mary Jane'],
    ['Bartholomew Alexander the Third', 'Bartholomew Alexander th'],
  ];
  for (const [typed] of cases) await addChild(page, typed);
  await addChild(page, '   ');
  assert.match(await page.$eval('#whoNote', (e) => e.textContent), /name first/);
  assert.deepEqual(await childNames(page), cases.map((c) => c[1]));
  assert.equal(await page.$('#children b'), null, 'a name is text, never markup');
  const stores = await page.evaluate(() => JSON.parse(localStorage.getItem('tintamo:/:children')).map((c) => c.store));
  assert.equal(stores[0], 'tintamo:/', 'the first child keeps the book kept so far');
  assert.equal(new Set(stores).size, stores.length, 'every child a book of their own');
  // A list changed by hand cannot hand a child another path's book.
  await page.evaluate(() => {
    const list = JSON.parse(localStorage.getItem('tintamo:/:children'));
    list.push({ name: 'Elsewhere', store: 'tintamo:/other/' });
    localStorage.setItem('tintamo:/:children', JSON.stringify(list));
  });
  await page.click('#whoClose');
  await page.click('#whoButton');
  assert.deepEqual(await childNames(page), cases.map((c) => c[1]));
  await context.close();
});
