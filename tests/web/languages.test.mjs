// SPDX-License-Identifier: GPL-3.0-or-later
// The page's language: from the address, the page's own choice (kept for
// the next visit) or the browser's languages; English without a catalogue.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { useSiteAndBrowser } from './support.mjs';

const site = useSiteAndBrowser();

// A page whose browser prefers `languages`, at `query`; its texts as shown.
async function pageIn(context, languages, query = '') {
  const page = await context.newPage();
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
  }, languages);
  await page.goto(site.server.url + query);
  return page;
}

const shown = (page) =>
  page.evaluate(() => ({
    lang: document.documentElement.lang,
    afresh: document.getElementById('afresh').textContent,
    afreshTitle: document.getElementById('afresh').title,
    mode: document.querySelector('#mode option[value="cga"]').textContent,
    choice: document.getElementById('lang').value,
  }));

test('the browser\'s languages choose the catalogue, English where none fits', async () => {
  const cases = [
    [['pl-PL', 'pl'], 'pl', 'Zacznij od nowa'],
    [['pt-BR'], 'pt', 'Recomeçar'],
    [['xx-YY', 'ru'], 'ru', 'Начать заново'],
    [['en-GB', 'de'], 'en', 'Start afresh'],
    [['tlh'], 'en', 'Start afresh'],
  ];
  for (const [languages, lang, afresh] of cases) {
    const context = await site.browser.createBrowserContext();
    const page = await pageIn(context, languages);
    const got = await shown(page);
    assert.equal(got.lang, lang, languages.join(','));
    assert.equal(got.afresh, afresh, languages.join(','));
    await context.close();
  }
});

test('?lang= and the page\'s choice win over the browser, and the choice is kept', async () => {
  const context = await site.browser.createBrowserContext();
  let page = await pageIn(context, ['de-DE'], '?lang=fr');
  assert.deepEqual(await shown(page), {
    lang: 'fr', afresh: 'Recommencer', afreshTitle: 'Effacer tout le coloriage et recommencer avec un livre tout neuf',
    mode: '4 couleurs (CGA)', choice: 'fr',
  });
  await Promise.all([page.waitForNavigation(), page.select('#lang', 'it')]);
  assert.equal((await shown(page)).afresh, 'Ricomincia');
  await page.close();
  // The next visit, without ?lang=, keeps the choice; English can be chosen too.
  page = await pageIn(context, ['de-DE']);
  assert.equal((await shown(page)).afresh, 'Ricomincia');
  await Promise.all([page.waitForNavigation(), page.select('#lang', '')]);
  assert.equal((await shown(page)).afresh, 'Start afresh');
  await page.close();
  page = await pageIn(context, ['de-DE']);
  assert.equal((await shown(page)).lang, 'en');
  await context.close();
});

// The program's own texts come from the page's catalogue: a count in the
// form its language gives the number, nothing for English or for a text
// that only the desktop program shows.
test('the program\'s texts in the page\'s language, with the forms of a count', async () => {
  const cases = [
    ['ru', 'For a grown-up:', null, 0, 'Для взрослого:'],
    ['ru', '%lu printouts an hour', '%lu printouts an hour', 1, '%lu распечатка в час'],
    ['ru', '%lu printouts an hour', '%lu printouts an hour', 3, '%lu распечатки в час'],
    ['ru', '%lu printouts an hour', '%lu printouts an hour', 5, '%lu распечаток в час'],
    ['ru', '%lu printouts an hour', '%lu printouts an hour', 21, '%lu распечатка в час'],
    ['pl', '%lu minutes', '%lu minutes', 2, '%lu minuty'],
    ['pl', '%lu minutes', '%lu minutes', 5, '%lu minut'],
    ['de', '%lu minutes', '%lu minutes', 1, '%lu Minute'],
    ['de', 'printout saved in %s', null, 0, 'Ausdruck gespeichert in %s'],
    ['de', '--host takes sdl or script, not "%s"', null, 0, ''],
    ['en', 'For a grown-up:', null, 0, ''],
  ];
  const context = await site.browser.createBrowserContext();
  for (const [lang, english, plural, n, want] of cases) {
    const page = await pageIn(context, [lang], `?lang=${lang}`);
    const got = await page.evaluate((e, p, count) => window.tintamoPage.translate(e, p, count), english, plural, n);
    assert.equal(got, want, `${lang} ${english} ${n}`);
    await page.close();
  }
  await context.close();
});
