// SPDX-License-Identifier: GPL-3.0-or-later
// Colouring without aiming and the classroom's locks in the page: a touch
// anywhere as the scanning's switch, the settings of a config.json beside
// the page and of its address, the kiosk's gate held open with a finger,
// the print limit, and a note for a setting the page cannot take.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  clientPoint, compareCanvas, firstVisit, keepFailure, laterVisit, launchBrowser, openPage, runSteps,
  scriptHostScreenshot, scriptLines, serveSite, settle, siteDir, tapPixel,
} from './support.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const blue = ['click', 185, 187, 10];
// The first part in reading order: the strip along the picture's top.
const firstPart = ['click', 20, 24, 10];
const stop = [211, 13];

// Each case's copy of the site: the built files linked, its config.json
// beside them (none when `config` is null).
const copies = {};
function siteWithConfig(name, config) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `tintamo-config-${name}-`));
  for (const f of fs.readdirSync(siteDir)) fs.symlinkSync(path.join(siteDir, f), path.join(dir, f));
  if (config !== null) fs.writeFileSync(path.join(dir, 'config.json'), config);
  copies[`/${name}/`] = dir;
  return `/${name}/`;
}

let server;
let browser;
const paths = {
  plain: siteWithConfig('plain', null),
  kiosk: siteWithConfig('kiosk', JSON.stringify({ kiosk: true, 'print-limit': 1 })),
  badFile: siteWithConfig('bad-file', JSON.stringify({ switch: 'sideways', 'pointer-size': 2 })),
  notJson: siteWithConfig('not-json', 'kiosk\nprint-limit 5\n'),
};
before(async () => {
  server = await serveSite(undefined, { under: copies });
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
  server.close();
  for (const dir of Object.values(copies)) fs.rmSync(dir, { recursive: true, force: true });
});

async function open(where, query = '') {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `${server.url.replace(/\/$/, '')}${where}${query}`, { width: 1024, height: 768, hasTouch: true });
  return { context, page };
}

async function assertScreen(name, page, runs) {
  const want = scriptHostScreenshot(runs.map(scriptLines), 'want.png');
  const result = await compareCanvas(page, want);
  if (result.differ === 0) return;
  const stem = keepFailure(name, want, result.got);
  assert.fail(`${name}: ${result.differ} pixels differ from the script host's screen, first ${JSON.stringify(result.first)} (${stem}-*.png)`);
}

// A finger held on a screen pixel for `ms`.
async function holdPixel(page, x, y, ms) {
  const p = await clientPoint(page, x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
}

const access = (page) => page.evaluate(() => ({ ...window.tintamoPage.access }));

test('scanning by touch: a tap anywhere fills the highlighted part, and the kept colouring is a tap\'s on it', async () => {
  // The highlight rests a minute on each part, so that it waits for the tap.
  const { context, page } = await open(paths.plain, '?scan-speed=60');
  await runSteps(page, [...firstVisit, blue]);
  await page.click('#scanButton');
  await page.waitForFunction(() => window.tintamoPage.access.switchMode === 1);
  assert.equal(await page.$eval('#scanButton', (b) => b.getAttribute('aria-pressed')), 'true');
  await settle(page);
  // On the palette's red: a tap there would take red, the switch fills the
  // first part with blue.
  await tapPixel(page, 170, 178);
  await sleep(500);
  await settle(page);
  await page.click('#scanButton');
  await page.waitForFunction(() => window.tintamoPage.access.switchMode === 0);
  await page.waitForFunction(() => !window.tintamoPage.book.pending());
  await page.reload();
  await runSteps(page, laterVisit);
  await assertScreen('scan-touch-kept', page, [[...firstVisit, blue, firstPart], laterVisit]);
  await context.close();
});

test('scanning by touch: a long touch steps on without choosing, as the second switch does on the desktop', async () => {
  const { context, page } = await open(paths.plain, '?scan-speed=60');
  await runSteps(page, [...firstVisit, blue]);
  await page.click('#scanButton');
  await page.waitForFunction(() => window.tintamoPage.access.switchMode === 1);
  await settle(page);
  await holdPixel(page, 160, 100, 1000);
  await settle(page);
  await tapPixel(page, 160, 100);
  await sleep(500);
  await settle(page);
  const lines = [...scriptLines([...firstVisit, blue]), 'switch tap 2', 'wait 10', 'switch tap', 'wait 20'];
  const want = scriptHostScreenshot([lines], 'want.png', undefined, ['--switch', 'scan', '--scan-speed', '60']);
  const result = await compareCanvas(page, want);
  if (result.differ) keepFailure('scan-long-touch', want, result.got);
  assert.equal(result.differ, 0, 'the second part filled, the highlight on the third');
  await context.close();
});

test('a config.json with kiosk and print-limit: one printout, Stop only through a 3 s hold', async () => {
  const { context, page } = await open(paths.kiosk);
  await runSteps(page, firstVisit);
  assert.deepEqual(await access(page), { switchMode: 0, gateOpen: false, kiosk: true, settingsLocked: false });
  for (const id of ['#afresh', '#lang', '#scanButton']) assert.equal(await page.$eval(id, (e) => e.hidden), true, `${id} hidden`);
  // The first printout is made, the second refused with the reason.
  await runSteps(page, [['key', 'Alt+P', 40], ['key', 'y', 100]]);
  await page.waitForFunction(() => window.tintamoPage.printJobs >= 1, { timeout: 30000 });
  await page.click('#printClose');
  await runSteps(page, [['key', 'Alt+P', 40]]);
  assert.match(await page.$eval('#note', (e) => e.textContent), /No more printing for now: 1 printouts an hour/);
  // A child's tap on Stop opens the gate; Y there closes it unanswered.
  await tapPixel(page, ...stop);
  await page.waitForFunction(() => window.tintamoPage.access.gateOpen);
  await runSteps(page, [['key', 'y', 60]]);
  assert.equal((await access(page)).gateOpen, false);
  assert.equal(await page.$eval('#message', (e) => e.hidden), true, 'still colouring');
  // A grown-up's finger held 3 s lets Stop through: its question, then the end.
  await tapPixel(page, ...stop);
  await page.waitForFunction(() => window.tintamoPage.access.gateOpen);
  // The tap's own release comes 80 ms after it: the finger lands after.
  await sleep(300);
  await holdPixel(page, 160, 100, 3400);
  await page.waitForFunction(() => !window.tintamoPage.access.gateOpen);
  await runSteps(page, [['key', 'y', 60]]);
  await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 10000 });
  assert.match(await page.$eval('#messageText', (e) => e.textContent), /Tintamo has ended/);
  await context.close();
});

// The program's note in the page's language, its counts in the forms
// Russian gives them.
test('the print limit\'s note comes in the page\'s language', async () => {
  const { context, page } = await open(paths.kiosk, '?lang=ru');
  await runSteps(page, firstVisit);
  await runSteps(page, [['key', 'Alt+P', 40], ['key', 'y', 100]]);
  await page.waitForFunction(() => window.tintamoPage.printJobs >= 1, { timeout: 30000 });
  await page.click('#printClose');
  await runSteps(page, [['key', 'Alt+P', 40]]);
  assert.match(await page.$eval('#note', (e) => e.textContent),
    /^Пока печатать больше нельзя \(не больше чем 1 распечатка в час\)\. Следующая — через (60|59) минут\.$/);
  await context.close();
});

describe('settings the page cannot take: a note and a console line each, the defaults kept', () => {
  const cases = [
    { name: 'a wrong number in the address', where: paths.plain, query: '?print-limit=lots',
      said: [/the address: print-limit takes a number of printouts an hour, 0 to 1000, not "lots"; the default is kept/],
      want: { switchMode: 0, kiosk: false } },
    { name: 'a wrong word in config.json; its other keys count', where: paths.badFile, query: '',
      said: [/config\.json: switch takes scan, step or off, not "sideways"/], want: { switchMode: 0, kiosk: false } },
    { name: 'an unknown key in the address', where: paths.plain, query: '?kiosk&colour=red',
      said: [/the address: unknown setting "colour"; ignored/], want: { kiosk: true } },
    { name: 'a config.json that is no JSON', where: paths.notJson, query: '',
      said: [/config\.json: not a JSON object of settings/], want: { kiosk: false } },
    { name: 'the address over the file', where: paths.kiosk, query: '?kiosk=no', said: [], want: { kiosk: false } },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const { context, page } = await open(c.where, c.query);
      await settle(page);
      const state = await access(page);
      for (const [k, v] of Object.entries(c.want)) assert.equal(state[k], v, k);
      const note = await page.$eval('#note', (e) => e.textContent);
      for (const s of c.said) {
        assert.match(note, s);
        assert.equal(page.consoleLines.filter((l) => s.test(l)).length, 1, `one console line: ${page.consoleLines.join(' | ')}`);
      }
      if (c.said.length === 0) assert.equal(note, '');
      await context.close();
    });
  }
});
