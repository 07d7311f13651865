// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own pictures: Add a picture (a PNG and a JPEG made here) on a
// touch screen, found again after a reload; Remove; export and import of
// the whole book; and bad files, a full book and refused storage, each of
// which leaves the book as it was.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { firstVisit, openPage, runSteps, settle, useSiteAndBrowser } from './support.mjs';

const site = useSiteAndBrowser();
const tablet = { width: 768, height: 1024, hasTouch: true, isMobile: true };

// The combined archive: a 2-byte directory size, 21-byte entries (name,
// offset from the directory's end, length) ended by a zero one, the data.
function readArchive(bytes) {
  const b = Buffer.from(bytes);
  const size = b.readUInt16LE(0);
  const members = [];
  for (let at = 2; at + 21 <= size && b[at] !== 0; at += 21) {
    const name = b.toString('latin1', at, at + 13).replace(/\0.*$/s, '');
    const offset = b.readUInt32LE(at + 13);
    const length = b.readUInt16LE(at + 17);
    members.push({ name, data: b.subarray(size + offset, size + offset + length) });
  }
  return members;
}
function buildArchive(members) {
  const size = 2 + 21 * (members.length + 1);
  const head = Buffer.alloc(size);
  head.writeUInt16LE(size, 0);
  let offset = 0;
  members.forEach((m, i) => {
    head.write(m.name, 2 + 21 * i, 'latin1');
    head.writeUInt32LE(offset, 2 + 21 * i + 13);
    head.writeUInt16LE(m.data.length, 2 + 21 * i + 17);
    offset += m.data.length;
  });
  return Buffer.concat([head, ...members.map((m) => m.data)]);
}
// The list's entries as written.
const entriesOf = (members) => members.find((m) => m.name === 'kidsbook.txt').data.toString('latin1')
  .split(/\r?\n/).filter((l) => l.startsWith('"'));

async function exportBook(page) {
  const r = await page.evaluate(() => {
    const e = window.tintamoPage.bookEdit.exportBook();
    return { error: e.error, bytes: e.bytes ? Array.from(e.bytes) : [] };
  });
  assert.equal(r.error, '');
  return readArchive(r.bytes);
}

// A book of the default book's first `count` pictures, as a teacher's file.
function smallBook(members, count) {
  const list = members.find((m) => m.name === 'kidsbook.txt').data.toString('latin1').split(/\r?\n/);
  const kept = [];
  const lines = list.filter((l) => !l.startsWith('"') || kept.push(l) <= count);
  const names = kept.slice(0, count).map((l) => l.replace(/^".*"\s+/, '').replace(/\..*$/, '').toLowerCase());
  const wanted = members.filter((m) => names.includes(m.name.toLowerCase().replace(/\..*$/, '')));
  return buildArchive([{ name: 'kidsbook.txt', data: Buffer.from(lines.join('\n'), 'latin1') }, ...wanted]);
}

// The default book's pictures, shown over and over up to 40 entries.
function fullBook(members) {
  const list = members.find((m) => m.name === 'kidsbook.txt').data.toString('latin1').split(/\r?\n/);
  const entries = list.filter((l) => l.startsWith('"'));
  const lines = [...list.filter((l) => !l.startsWith('"')), ...Array.from({ length: 40 }, (_, i) => entries[i % entries.length])];
  const rest = members.filter((m) => m.name !== 'kidsbook.txt');
  return buildArchive([{ name: 'kidsbook.txt', data: Buffer.from(lines.join('\n'), 'latin1') }, ...rest]);
}

// Hands the page's file input `selector` a file: bytes (an array), or an
// image drawn here ({ draw: 'png' | 'jpeg' | 'blank', width, height }).
async function chooseFile(page, selector, name, what) {
  await page.evaluate(async (selector, name, what) => {
    let blob;
    if (what.draw) {
      const c = document.createElement('canvas');
      c.width = what.width;
      c.height = what.height;
      const g = c.getContext('2d');
      g.fillStyle = '#fff';
      g.fillRect(0, 0, c.width, c.height);
      if (what.draw === 'paper') {
        // A photo of a blank sheet: light from one side, and the camera's noise.
        const image = g.getImageData(0, 0, c.width, c.height);
        for (let i = 0; i < c.width * c.height; ++i) {
          const v = 150 + (60 * (i % c.width)) / c.width + Math.random() * 20;
          image.data.set([v, v * 0.97, v * 0.9, 255], i * 4);
        }
        g.putImageData(image, 0, 0);
      } else if (what.draw !== 'blank') {
        g.strokeStyle = '#000';
        g.lineWidth = Math.max(3, c.width / 60);
        g.beginPath();
        g.arc(c.width / 2, c.height / 2, c.height / 3, 0, 2 * Math.PI);
        g.moveTo(c.width * 0.1, c.height * 0.9);
        g.lineTo(c.width * 0.9, c.height * 0.9);
        g.stroke();
      }
      const type = what.draw === 'jpeg' || what.draw === 'paper' ? 'image/jpeg' : 'image/png';
      blob = await new Promise((resolve) => c.toBlob(resolve, type, 0.95));
    } else {
      blob = new Blob([new Uint8Array(what.bytes)], { type: what.type || '' });
    }
    const t = new DataTransfer();
    t.items.add(new File([blob], name, { type: blob.type }));
    const input = document.querySelector(selector);
    input.files = t.files;
    input.dispatchEvent(new Event('change'));
  }, selector, name, what);
}

const addedNames = (page) => page.evaluate(() => window.tintamoPage.bookEdit.added().map((p) => p.title));
const waitForTurn = (page) => page.waitForFunction(() => window.tintamoPage.turnedTo > 0, { timeout: 20000 });

// Imports `archive` through the page, accepting its question, and waits
// for the program to start on it.
async function importBook(page, archive) {
  const notes = await page.evaluate(() => window.tintamoPage.bookNotes || 0);
  page.once('dialog', (d) => d.accept());
  const navigated = page.waitForNavigation();
  await chooseFile(page, '#importFile', 'CLASS.CMB', { bytes: Array.from(archive) });
  const refused = page.waitForFunction((n) => window.tintamoPage.bookNotes > n, { timeout: 0 }, notes)
    .then(() => page.$eval('#note', (e) => e.textContent)).catch(() => '');
  const why = await Promise.race([navigated.then(() => ''), refused]);
  assert.equal(why, '', 'the book imported');
  await waitForTurn(page);
  await settle(page);
}

async function addPicture(page, fileName, image, title) {
  await chooseFile(page, '#addFile', fileName, image);
  await page.waitForSelector('#addView:not([hidden])');
  if (title !== undefined) await page.$eval('#addTitle', (e, t) => { e.value = t; }, title);
  await Promise.all([page.waitForNavigation(), page.tap('#addNow')]);
  await waitForTurn(page);
  await settle(page);
}

test('a teacher\'s book imported, a PNG and a JPEG added on a tablet, found after a reload, one removed', async () => {
  const context = await site.browser.createBrowserContext();
  const page = await openPage(context, site.server.url, tablet);
  await runSteps(page, firstVisit);
  const original = await exportBook(page);
  assert.equal(await page.$eval('#addPhoto', (e) => e.hidden), false, 'the camera offered on a touch screen');

  await importBook(page, smallBook(original, 3));
  const imported = await exportBook(page);
  assert.deepEqual(entriesOf(imported), entriesOf(original).slice(0, 3));

  await chooseFile(page, '#addFile', 'big_sun.png', { draw: 'png', width: 640, height: 400 });
  await page.waitForSelector('#addView:not([hidden])');
  assert.equal(await page.$eval('#addTitle', (e) => e.value), 'Big sun', 'the title from the file name');
  const preview = await page.$eval('#addPreview', (c) => [c.width, c.height]);
  assert.ok(preview[0] > 0 && preview[1] > 0, 'a preview is shown');
  await Promise.all([page.waitForNavigation(), page.tap('#addNow')]);
  await waitForTurn(page);
  await settle(page);
  assert.equal(await page.evaluate(() => window.tintamoPage.turnedTo), 4, 'the program turned to the new picture');
  await addPicture(page, 'photo.jpg', { draw: 'jpeg', width: 800, height: 600 }, 'A ball');

  await page.reload();
  await settle(page);
  assert.deepEqual(await addedNames(page), ['Big sun', 'A ball']);
  const grown = await exportBook(page);
  assert.deepEqual(entriesOf(grown).slice(0, 3), entriesOf(imported));
  assert.match(entriesOf(grown)[3], /^"Big sun" /);
  assert.equal(grown.filter((m) => /\.[48]pa$/i.test(m.name)).length, 5, 'every picture in the export');

  await page.tap('#removePicture');
  await page.waitForSelector('#removeView:not([hidden])');
  await page.select('#removeWhich', (await page.$$eval('#removeWhich option', (o) => o.map((e) => e.value)))[0]);
  await Promise.all([page.waitForNavigation(), page.tap('#removeNow')]);
  await settle(page);
  assert.deepEqual(await addedNames(page), ['A ball']);
  assert.equal(entriesOf(await exportBook(page)).length, 4);

  // The exported book imported again is the same book.
  const before = await exportBook(page);
  await importBook(page, buildArchive(before));
  assert.deepEqual(await exportBook(page), before);
  await context.close();
});

// A PNG whose header promises 30000 x 30000 pixels, its data a few bytes.
function bombPng() {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (b) => {
    let c = 0xffffffff;
    for (const x of b) c = crcTable[(c ^ x) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(30000, 0);
  ihdr.writeUInt32BE(30000, 4);
  ihdr.set([8, 0, 0, 0, 0], 8);
  const idat = Buffer.from([0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01]);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
    chunk('IDAT', idat), chunk('IEND', Buffer.alloc(0))]);
}

test('bad files, a full book and refused storage: one note each, the book unchanged', async () => {
  const context = await site.browser.createBrowserContext();
  const page = await openPage(context, site.server.url, tablet);
  await runSteps(page, firstVisit);
  const original = await exportBook(page);
  // The default book is full (40 pictures): a smaller one leaves room.
  await importBook(page, smallBook(original, 12));

  // A whole PNG to cut short.
  const png = await page.evaluate(async () => {
    const c = document.createElement('canvas');
    c.width = 200;
    c.height = 150;
    const g = c.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, 200, 150);
    g.strokeRect(20, 20, 160, 110);
    const b = await new Promise((r) => c.toBlob(r, 'image/png'));
    return Array.from(new Uint8Array(await b.arrayBuffer()));
  });
  const svg = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="100">' +
    '<image xlink:href="http://example.invalid/cat.png" width="100" height="100"/></svg>';
  const bad = [
    ['empty.png', { bytes: [] }, /is empty/],
    ['cut.png', { bytes: png.slice(0, png.length - 30), type: 'image/png' }, /cut short/],
    ['notes.png', { bytes: Array.from(Buffer.from('not a picture at all')), type: 'image/png' }, /not an image/],
    ['huge.png', { bytes: Array.from(bombPng()), type: 'image/png' }, /30000 x 30000|not an image/],
    ['far.svg', { bytes: Array.from(Buffer.from(svg)), type: 'image/svg+xml' }, /refers to other files/],
    ['white.png', { draw: 'blank', width: 400, height: 300 }, /no drawing/],
    ['sheet.jpg', { draw: 'paper', width: 640, height: 480 }, /drawing/],
  ];
  for (const [name, what, why] of bad) {
    const notes = await page.evaluate(() => window.tintamoPage.bookNotes || 0);
    await chooseFile(page, '#addFile', name, what);
    await page.waitForFunction((n) => (window.tintamoPage.bookNotes || 0) > n, { timeout: 5000 }, notes)
      .catch(() => assert.fail(name + ': no note; ' + page.consoleLines.slice(-3).join(' | ')));
    const text = await page.$eval('#note', (e) => e.textContent);
    assert.match(text, /^The picture was not added: /, name);
    assert.match(text, why, name);
    assert.equal(await page.$eval('#addView', (e) => e.hidden), true, name + ': no preview');
  }

  // A book of the 40 pictures the program reads at most (some shown twice).
  await importBook(page, fullBook(original));
  assert.equal(entriesOf(await exportBook(page)).length, 40);
  const full = await exportBook(page);
  await chooseFile(page, '#addFile', 'sun.png', { draw: 'png', width: 320, height: 200 });
  await page.waitForFunction(() => /book is full/.test(document.getElementById('note').textContent));
  assert.equal(await page.$eval('#addView', (e) => e.hidden), true, 'no preview for a full book');
  assert.deepEqual(await exportBook(page), full);

  // An archive that is no book, and one whose list names a missing picture.
  const broken = [
    ['nothing.cmb', Buffer.from('hello, this is no book')],
    ['nolist.cmb', buildArchive(original.filter((m) => m.name !== 'kidsbook.txt'))],
    ['lacking.cmb', buildArchive(original.filter((m) => !/^cat\./i.test(m.name)))],
  ];
  for (const [name, bytes] of broken) {
    const notes = await page.evaluate(() => window.tintamoPage.bookNotes || 0);
    page.once('dialog', (d) => d.accept());
    await chooseFile(page, '#importFile', name, { bytes: Array.from(bytes) });
    await page.waitForFunction((n) => (window.tintamoPage.bookNotes || 0) > n, {}, notes);
    assert.match(await page.$eval('#note', (e) => e.textContent), /^The book was not imported: /, name);
  }
  assert.deepEqual(await exportBook(page), full);

  // Storage that fails every write (full, or refused): the addition is
  // taken back, here and after a reload.
  await importBook(page, smallBook(original, 2));
  const small = await exportBook(page);
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.failWrites = () => {
      IDBObjectStore.prototype.put = function () {
        const request = put.apply(this, arguments);
        this.transaction.abort();
        return request;
      };
    };
  });
  await chooseFile(page, '#addFile', 'sun.png', { draw: 'png', width: 320, height: 200 });
  await page.waitForSelector('#addView:not([hidden])');
  await page.evaluate(() => window.failWrites());
  await page.tap('#addNow');
  await page.waitForFunction(() => /not added: the browser's storage/.test(document.getElementById('note').textContent));
  assert.deepEqual(await exportBook(page), small, 'the book in the page as it was');
  await page.reload();
  await settle(page);
  assert.deepEqual(await exportBook(page), small, 'the stored book as it was');

  // A book kept read-only: the addition is refused before anything is written.
  await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('tintamo:' + location.pathname.replace(/[^/]*$/, ''));
    open.onerror = reject;
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const get = store.get('/data/tintamo/book');
      get.onsuccess = () => {
        const entry = get.result;
        entry.mode = 0o40555;
        entry.timestamp = new Date();
        store.put(entry, '/data/tintamo/book').onsuccess = () => resolve();
      };
    };
  }));
  await page.reload();
  await settle(page);
  await chooseFile(page, '#addFile', 'sun.png', { draw: 'png', width: 320, height: 200 });
  await page.waitForSelector('#addView:not([hidden])');
  await page.tap('#addNow');
  await page.waitForFunction(() => /^The picture was not added: /.test(document.getElementById('note').textContent));
  assert.match(await page.$eval('#note', (e) => e.textContent), /read-only|write|permission/i);
  assert.deepEqual(await exportBook(page), small);
  await context.close();
});
