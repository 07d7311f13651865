// SPDX-License-Identifier: GPL-3.0-or-later
// The page for keyboards, screen readers and small screens: keys reach the
// program only while the canvas has the focus, Tab walks the controls,
// every control has a name, the live region says the picture and colour,
// and on a phone a tap just beside a button or palette cell presses it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  clientPoint, compareCanvas, firstVisit, keepFailure, openFreshPage, runSteps, scriptHostScreenshot,
  scriptLines, useSiteAndBrowser,
} from './support.mjs';

const site = useSiteAndBrowser();

const freshPage = (url, viewport) => openFreshPage(site.browser, url, viewport);

const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.code);
const shown = (page) => page.$eval('#shown', (e) => e.textContent.trim());

// Every node of the accessibility tree that takes the focus or a press.
function controls(node, out = []) {
  if (['button', 'combobox', 'application', 'textbox'].includes(node.role)) out.push(node);
  for (const child of node.children || []) controls(child, out);
  return out;
}

test('the canvas takes the keys, Tab walks the named controls in order', async () => {
  const page = await freshPage(site.server.url);
  await runSteps(page, firstVisit);
  assert.equal(await focused(page), 'screen', 'the canvas has the focus from the start');
  assert.equal(await shown(page), 'Picture: My House.');

  // Shift+Tab walks back through the bar; Tab comes back to the canvas.
  const back = [];
  const bar = ['scanButton', 'importFile', 'exportBook', 'removePicture', 'addFile', 'lang', 'fullscreen', 'afresh',
    'whoButton', 'keysButton', 'mode'];
  for (let i = 0; i < bar.length; ++i) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    back.push(await focused(page));
  }
  assert.deepEqual(back, bar);
  for (let i = 0; i < bar.length; ++i) await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'screen');

  // Space on a focused button presses the button; "." there turns no page.
  await page.focus('#keysButton');
  await page.keyboard.press('Space');
  assert.equal(await page.$eval('#keys', (e) => !e.hidden), true, 'Space showed the key strip');
  await runSteps(page, [['key', '.', 30]]);
  assert.equal(await shown(page), 'Picture: My House.', 'a key on a button reached the program');
  await page.focus('#screen');
  await runSteps(page, [['key', '.', 30]]);
  assert.equal(await shown(page), 'Picture: Kitty Cat.', 'the next picture, said');
  // Return presses where the pointer stands: on the light blue cell.
  const cell = await clientPoint(page, 185, 187);
  await page.mouse.move(cell.x, cell.y);
  await runSteps(page, [['key', 'Enter', 10]]);
  assert.equal(await shown(page), 'Picture: Kitty Cat. Colour: light blue.', 'the colour chosen by Return, said');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'savePicture', 'after the canvas its Save picture');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'Escape', 'then the key strip, when shown');

  // Every control has a name a screen reader speaks, the glyph keys too.
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const named = controls(tree);
  for (const c of named) assert.ok(c.name && c.name.trim(), `a ${c.role} without a name`);
  const names = named.map((c) => c.name);
  for (const want of ['Display', 'Language', 'Keys', 'Children', 'Start afresh', 'Full screen', 'Escape', 'Up arrow',
    'Down arrow', 'Left arrow', 'Right arrow', 'Backspace', 'Type text with the system keyboard']) {
    assert.ok(names.includes(want), `no control named "${want}" in ${JSON.stringify(names)}`);
  }
  assert.ok(names.some((n) => /colouring book/.test(n)), 'the canvas is named');
  await page.context.close();
});

// On a phone the palette cells are about 22 x 19 CSS pixels: a tap 3
// pixels below the light blue cell picks it, a tap in the gap beside the
// next-picture button turns the page, a tap in the picture fills where it
// lands; the screen then is the desktop's after clicks where the host moved
// the taps (the pointer stays there).
test('on a phone a tap beside a palette cell or button presses it, and zooming is the canvas\'s only', async () => {
  const phone = { width: 390, height: 844, hasTouch: true, isMobile: true };
  const page = await freshPage(site.server.url, phone);
  await runSteps(page, firstVisit);
  const cell = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { width: (r.width * 18) / 320, height: (r.height * 13) / 200 };
  });
  assert.ok(cell.width < 24 && cell.height < 24, `a palette cell of ${JSON.stringify(cell)} CSS pixels`);

  await runSteps(page, [['tap', 185, 198, 10]]);
  assert.equal(await shown(page), 'Picture: My House. Colour: light blue.');
  await runSteps(page, [['tap', 100, 60, 10], ['tap', 45, 10, 40]]);
  assert.equal(await shown(page), 'Picture: Kitty Cat. Colour: light blue.');
  await runSteps(page, [['key', ',', 40]]);
  const want = scriptHostScreenshot(
    [scriptLines([...firstVisit, ['click', 185, 187, 10], ['click', 100, 60, 10], ['click', 46, 10, 40], ['key', ',', 40]])],
    'want.png',
  );
  const result = await compareCanvas(page, want);
  if (result.differ) keepFailure('near-miss-taps', want, result.got);
  assert.equal(result.differ, 0, `the screen differs: ${JSON.stringify(result.first)}`);

  const zoom = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name=viewport]').content,
    canvas: getComputedStyle(document.getElementById('screen')).touchAction,
    body: getComputedStyle(document.body).touchAction,
  }));
  assert.doesNotMatch(zoom.viewport, /user-scalable|maximum-scale/);
  assert.equal(zoom.canvas, 'none');
  assert.equal(zoom.body, 'auto');
  await page.context.close();
});
