// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring book in the browser against the script host: the same steps
// on the same book give the same screen, pixel for pixel, in two display
// modes, with the keyboard, the mouse, a finger and a gamepad; and the
// colouring comes back after a reload.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  compareCanvas, firstVisit, keepFailure, laterVisit, openPage, plugFakeGamepad, runSteps, scriptHostScreenshot,
  scriptLines, useSiteAndBrowser,
} from './support.mjs';

// A palette cell (light blue) and the sky of the first picture by mouse;
// another cell (red) and the house's wall by finger.
const mouseFills = [['click', 185, 187, 10], ['click', 100, 60, 10]];
const touchFills = [['tap', 170, 178, 10], ['tap', 110, 125, 10]];

const site = useSiteAndBrowser();

async function assertSameScreen(name, page, runs, machine, options = []) {
  const want = scriptHostScreenshot(runs.map(scriptLines), 'want.png', machine, options);
  const result = await compareCanvas(page, want);
  if (result.differ === 0) return;
  const stem = keepFailure(name, want, result.got);
  assert.fail(`${result.differ} pixels differ from the script host's screen, first ${JSON.stringify(result.first)} (${stem}-*.png)`);
}

for (const machine of ['vga', 'ega']) {
  describe(`display mode ${machine}`, () => {
    let context;
    let page;
    before(async () => {
      context = await site.browser.createBrowserContext();
      page = await openPage(context, `${site.server.url}?machine=${machine}`, { width: 1024, height: 768, hasTouch: true });
    });
    after(() => context.close());

    test('the first visit walked with keys reaches the drawing screen', async () => {
      await runSteps(page, firstVisit);
      await assertSameScreen(`${machine}-first-visit`, page, [firstVisit], machine);
    });

    test('fills by mouse clicks', async () => {
      await runSteps(page, mouseFills);
      await assertSameScreen(`${machine}-mouse`, page, [[...firstVisit, ...mouseFills]], machine);
    });

    test('fills by touch taps', async () => {
      await runSteps(page, touchFills);
      await assertSameScreen(`${machine}-touch`, page, [[...firstVisit, ...mouseFills, ...touchFills]], machine);
    });

    if (machine === 'vga') {
      test('a reload keeps the colouring without a page turn', async () => {
        // The program keeps its colouring as soon as it waits after the last
        // action; the storage is written soon after.
        await page.waitForFunction(() => !window.tintamoPage.book.pending());
        await page.reload();
        await runSteps(page, laterVisit);
        // The desktop keeps it when its window closes.
        await assertSameScreen(`${machine}-reload`, page, [[...firstVisit, ...mouseFills, ...touchFills], laterVisit], machine);
      });
    }
  });
}

// Without a mouse a gamepad moves the crayon as joystick A: along the top to
// the right edge, down to the corner (the Mix button, where the pointer
// rests however long the stick is held), and its first button presses there.
test('a gamepad moves the pointer and presses as joystick A', async () => {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  await plugFakeGamepad(page);
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(`${site.server.url}?mouse=absent`);
  const pad = [['stick', 32767, 0, 40], ['stick', 0, 32767, 40], ['stick', 0, 0, 5], ['button', 1, true, 10], ['button', 1, false, 20]];
  await runSteps(page, [...firstVisit, ...pad]);
  await assertSameScreen('gamepad', page, [[...firstVisit, ...pad]], undefined, ['--mouse', 'absent']);
  await context.close();
});
