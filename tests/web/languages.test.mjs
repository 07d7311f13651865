// SPDX-License-Identifier: GPL-3.0-or-later
// The page's language: from the address, the page's own choice (kept for
// the next visit) or the browser's languages; English without a catalogue.
// In each language no text of the page is left in English.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { root, serveSite, settle, useSiteAndBrowser } from './support.mjs';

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

const shipped = fs.readFileSync(path.join(root, 'po/LINGUAS'), 'utf8').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));

// Every text of the page a person reads or hears, the hidden dialogs' and
// the key strip's included: [where, text] in the page's order.
const pageTexts = (page) =>
  page.evaluate(() => {
    const attributes = ['title', 'aria-label', 'aria-roledescription', 'alt', 'placeholder'];
    const where = (el) => (el.id ? '#' + el.id : el.tagName.toLowerCase() + ' in #' + (el.parentElement.closest('[id]') || {}).id);
    const texts = [['title', document.title]];
    for (const el of document.body.querySelectorAll('*')) {
      if (el.closest('script, noscript, style')) continue;
      for (const node of el.childNodes) {
        if (node.nodeType === Node.TEXT_NODE && node.textContent.trim()) texts.push([where(el), node.textContent.trim()]);
      }
      for (const name of attributes) if (el.getAttribute(name)) texts.push([where(el) + ' ' + name, el.getAttribute(name)]);
    }
    return texts;
  });

// What stays as it is in every language: the name, the languages' own
// names, the keys' caps (as printed on keyboards); and, by language, the
// keys' names its catalogue keeps in English, as its keyboards say them.
const sameEverywhere = new Set(['Tintamo', 'English', 'Deutsch', 'Español', 'Français', 'Italiano', 'Polski', 'Português', 'Русский',
  'Esc', 'Enter', 'Tab', 'Y', 'N', 'F1', 'F2', 'F3']);
const sameIn = {
  de: ['Escape'], es: ['Escape'], fr: [], it: ['Backspace'], pl: ['Escape', 'Backspace'], pt: ['Escape'], ru: ['Escape', 'Backspace'],
};

test('no text of the page stays English in a language chosen', async () => {
  const context = await site.browser.createBrowserContext();
  const english = new Set((await pageTexts(await pageIn(context, ['en'], '?lang=en'))).map(([, text]) => text));
  assert.ok(english.has('Export book') && english.has('Cancel') && english.has('colouring book'), 'the hidden dialogs and attributes are read');
  const left = [];
  for (const lang of shipped) {
    const page = await pageIn(context, ['en'], '?lang=' + lang);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    const allowed = new Set([...sameEverywhere, ...(sameIn[lang] || [])]);
    for (const [where, text] of await pageTexts(page)) {
      if (english.has(text) && !allowed.has(text) && /\p{L}/u.test(text)) left.push(`${lang} ${where}: ${text}`);
    }
    await page.close();
  }
  await context.close();
  assert.deepEqual(left, [], 'texts still in English');
});

test('the messages for a start that failed are in the language', async () => {
  const cases = [
    ['tintamo-page.js', 'de', 'Tintamo konnte nicht starten: die Seite (tintamo-page.js) ließ sich nicht laden.'],
    ['tintamo-page.js', 'ru', 'Не удалось запустить Tintamo: не удалось загрузить страницу (tintamo-page.js).'],
    ['tintamo.wasm', 'de', 'Tintamo konnte nicht starten: das Programm (tintamo.wasm) ließ sich nicht laden.'],
  ];
  for (const [missing, lang, said] of cases) {
    const broken = await serveSite(undefined, { missing: [missing] });
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(broken.url + '?lang=' + lang);
    await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 15000 });
    const text = await page.$eval('#messageText', (e) => e.textContent);
    assert.ok(text.startsWith(said), `${missing} in ${lang}: ${text}`);
    await context.close();
    broken.close();
  }
});

// Notes the page words itself: a picture for the default book, which is
// full, and Remove with no picture added here.
test('the book tools\' notes are in the language', async () => {
  const englishNotes = /book is full|was not added|No picture was added|only pictures added/;
  for (const lang of shipped) {
    const context = await site.browser.createBrowserContext();
    const page = await pageIn(context, ['en'], '?lang=' + lang);
    await settle(page);
    const notes = [];
    const noted = async (act) => {
      const before = await page.evaluate(() => window.tintamoPage.bookNotes || 0);
      await act();
      await page.waitForFunction((n) => (window.tintamoPage.bookNotes || 0) > n, { timeout: 5000 }, before);
      notes.push(await page.$eval('#note', (e) => e.textContent));
    };
    await noted(() => page.evaluate(async () => {
      const c = document.createElement('canvas');
      c.width = 64;
      c.height = 48;
      const blob = await new Promise((resolve) => c.toBlob(resolve, 'image/png'));
      const t = new DataTransfer();
      t.items.add(new File([blob], 'sun.png', { type: 'image/png' }));
      const input = document.getElementById('addFile');
      input.files = t.files;
      input.dispatchEvent(new Event('change'));
    }));
    await noted(() => page.$eval('#removePicture', (b) => b.click()));
    for (const text of notes) {
      assert.ok(text.length > 20, `${lang}: a note`);
      assert.doesNotMatch(text, englishNotes, lang);
    }
    await context.close();
  }
});
