// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's figures, measured in headless Chromium on this machine:
// load to the first title page (first visit and a later one), the fill of
// each default picture's largest region as WebAssembly (bench/fill_timing
// in the page) beside the native build, the CPU the page's processes use
// idling at the drawing screen, and the site's size compressed.
//   node tests/web/measure.mjs          (all of them)
//   node tests/web/measure.mjs fills    (the fill timing alone)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { firstVisit, launchBrowser, nativeDir, openPage, runSteps, serveSite, settle, siteDir } from './support.mjs';

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function loadTimes(browser, url, visits) {
  const first = [];
  const later = [];
  for (let i = 0; i < visits; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, url);
    await page.waitForFunction(() => window.tintamoFirstFrame, { timeout: 20000 });
    first.push(await page.evaluate(() => window.tintamoFirstFrame));
    await settle(page);
    await page.reload();
    await page.waitForFunction(() => window.tintamoFirstFrame, { timeout: 20000 });
    later.push(await page.evaluate(() => window.tintamoFirstFrame));
    await context.close();
  }
  return { first: median(first), later: median(later) };
}

async function wasmFills(browser) {
  const benchDir = path.join(siteDir, '..', 'bench');
  fs.writeFileSync(path.join(benchDir, 'index.html'),
    '<!doctype html><script>var Module={lines:[],print:(t)=>Module.lines.push(t),arguments:["/book"],' +
    'onExit:()=>{window.done=true}};</script><script src="fill_timing.js"></script>');
  const server = await serveSite(benchDir);
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && window.Module.lines.length >= 24, { timeout: 600000 });
  const lines = await page.evaluate(() => window.Module.lines);
  await page.close();
  server.close();
  return lines;
}

function cpuTicks(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      total += Number(f[11]) + Number(f[12]);
    } catch {}
  }
  return total;
}

function processTree(root) {
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parent = new Map();
  for (const pid of all) {
    try {
      parent.set(pid, fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
    } catch {}
  }
  const tree = new Set([String(root)]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, pp] of parent) if (tree.has(pp) && !tree.has(pid)) tree.add(pid), (grew = true);
  }
  return [...tree];
}

// The CPU all of Chromium's processes use, as % of one core, in each window
// [start, length] (seconds after the steps): the first seconds at the
// drawing screen, and later, when V8 and Chromium have done the clean-up
// that follows any busy spell.
async function idleCpu(browser, url, windows, steps = firstVisit) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  if (steps.length) await runSteps(page, steps);
  const begin = Date.now();
  const pids = processTree(browser.process().pid);
  const hz = Number(execFileSync('getconf', ['CLK_TCK']).toString());
  const figures = [];
  for (const [start, length] of windows) {
    await new Promise((r) => setTimeout(r, Math.max(0, begin + start * 1000 - Date.now())));
    const t0 = cpuTicks(pids);
    const from = Date.now();
    await new Promise((r) => setTimeout(r, length * 1000));
    figures.push((100 * (cpuTicks(pids) - t0)) / hz / ((Date.now() - from) / 1000));
  }
  await context.close();
  return figures;
}

function siteSize() {
  let raw = 0;
  let gz = 0;
  for (const f of fs.readdirSync(siteDir)) {
    const bytes = fs.readFileSync(path.join(siteDir, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gz };
}

const server = await serveSite();
const browser = await launchBrowser();
try {
  const fillsOnly = process.argv.includes('fills');
  if (!fillsOnly) {
    const load = await loadTimes(browser, server.url, 5);
    console.log(`load to the first title page: first visit ${load.first.toFixed(0)} ms, later visit ${load.later.toFixed(0)} ms (medians of 5)`);
  }
  const wasm = await wasmFills(browser);
  const native = execFileSync(path.join(nativeDir, 'bench/fill_timing'), [path.join(nativeDir, 'book')]).toString().trim().split('\n');
  // Each line: the median per fill and the quartiles of the batches. The
  // ratio's spread takes the upper quartile against the lower and back.
  console.log('fill of the largest region (median of 15 batches of 1000): wasm / native, its spread between the quartiles');
  const timing = (line) => {
    const [, median, low, high] = /([\d.]+) us \(([\d.]+)-([\d.]+)\)$/.exec(line).map(Number);
    return { median, low, high };
  };
  const ratios = [];
  wasm.forEach((line, i) => {
    const w = timing(line);
    const n = timing(native[i]);
    const ratio = w.median / n.median;
    ratios.push(ratio);
    const range = `${(w.low / n.high).toFixed(3)}-${(w.high / n.low).toFixed(3)}`;
    console.log(`  ${line.replace(/: .*$/, '')}: ${w.median.toFixed(2)} us / ${n.median.toFixed(2)} us = ${ratio.toFixed(3)}x (${range})`);
  });
  for (const [mode, from] of [['MCGA256', 0], ['EGA16', wasm.length / 2]]) {
    const r = ratios.slice(from, from + wasm.length / 2);
    console.log(`  ${mode}: median ratio ${median(r).toFixed(3)}x, ${Math.min(...r).toFixed(3)}-${Math.max(...r).toFixed(3)}x over the pictures`);
  }
  if (fillsOnly) process.exit(0);
  const windows = [[2, 10], [30, 20]];
  const said = (f) => f.map((v, i) => `${v.toFixed(2)} % (${windows[i][0]}-${windows[i][0] + windows[i][1]} s)`).join(', ');
  console.log(`idle CPU at the drawing screen, % of one core for all of Chromium's processes: ${said(await idleCpu(browser, server.url, windows))}`);
  // The same page without the program (its start refused): what Chromium
  // itself takes.
  const still = await serveSite(undefined, { missing: ['tintamo.js'] });
  const base = await idleCpu(browser, still.url, windows, []).catch(() => windows.map(() => NaN));
  still.close();
  console.log(`  the page without the program: ${said(base)}`);
  const size = siteSize();
  console.log(`site: ${(size.raw / 1024).toFixed(0)} KiB, ${(size.gz / 1024).toFixed(0)} KiB gzip -9`);
} finally {
  await browser.close();
  server.close();
}
