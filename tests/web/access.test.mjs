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
  await page.screenshot({ path: '/tmp/aw/scanning.png' });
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
