// SPDX-License-Identifier: GPL-3.0-or-later
// The web page around the colouring book: lays out the canvas, turns the
// browser's keyboard, mouse, touch and gamepad input into events for the
// program (src/host/web_host.cpp takes them), plays its sounds, shows its
// printouts and keeps the book in the browser's storage.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const params = new URLSearchParams(location.search);

  // ---- the page's language ----------------------------------------------
  // Chosen, and the marked elements translated, by tintamo-language.js.
  const { code: language, tr, catalogues, texts } = window.tintamoLanguage || {
    code: '', tr: (english) => english, catalogues: {}, texts: {},
  };
  // A translated text with its {name}s filled in (as they are: a "$" in a
  // value is no replacement pattern).
  const fill = (text, values) => text.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
  const languageNames = { de: 'Deutsch', es: 'Español', fr: 'Français', it: 'Italiano', pl: 'Polski', pt: 'Português', ru: 'Русский' };
  const languageChoice = $('lang');
  for (const code of Object.keys(catalogues).sort()) {
    const option = document.createElement('option');
    option.value = code;
    option.textContent = languageNames[code] || code;
    languageChoice.appendChild(option);
  }
  languageChoice.value = language;
  languageChoice.addEventListener('change', () => {
    try { localStorage.setItem('tintamo-lang', languageChoice.value || 'en'); } catch (e) { /* kept for this visit only */ }
    params.set('lang', languageChoice.value || 'en');
    location.search = params.toString();
  });
  const kWidth = 320;
  const kHeight = 200;
  // Event numbers as web_host.cpp reads them.
  const Ev = { keyDown: 1, keyUp: 2, move: 3, buttons: 4, padAxis: 5, padButton: 6, pads: 7, quit: 8, keep: 9 };

  const events = [];
  let waker = null;
  let running = false;
  let firstFrameShown = false;

  // A tab can be closed or reloaded without notice: the program keeps its
  // colouring as soon as it waits again after a key or a press (the host
  // asks it), and the page asks once more whenever it is hidden.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && running) push({ type: Ev.keep });
  });

  function push(event) {
    events.push(event);
    if (waker) {
      const wake = waker;
      waker = null;
      wake(1);
    }
  }

  // ---- messages on the page -------------------------------------------
  let noteTimer = 0;
  function note(text, failed, stays) {
    const el = $('note');
    el.textContent = text;
    el.classList.toggle('failed', !!failed);
    clearTimeout(noteTimer);
    if (!stays) noteTimer = setTimeout(() => { el.textContent = ''; }, 8000);
  }
  function message(text, offerRestart) {
    $('messageText').textContent = text;
    $('again').hidden = !offerRestart;
    $('message').hidden = false;
    if (offerRestart) $('again').focus();
  }
  let fatalShown = false;
  function fatal(text) {
    if (fatalShown) return;
    fatalShown = true;
    running = false;
    message(text, true);
    console.error('tintamo: ' + text);
  }
  // Why the start failed, in words for the reader; the details go to the
  // browser's console.
  function startFailed(what, detail) {
    console.error('tintamo: ' + detail);
    fatal(fill(tr('Tintamo could not start: {what}. Check the connection and start again.'), { what }));
  }
  window.addEventListener('error', (e) => {
    if (firstFrameShown) return;
    const text = String(e.message || '');
    startFailed(/tintamo\.data/.test(text) ? tr('the book (tintamo.data) could not be loaded') : tr('a file of the page failed'), text);
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (!firstFrameShown) startFailed(tr('the program stopped'), String(e.reason));
  });

  // ---- layout: 4:3, as large as fits, whole pixels where they fit --------
  function layout() {
    const stage = $('stage');
    const w = stage.clientWidth;
    const h = stage.clientHeight;
    let cw = w;
    let ch = (w * 3) / 4;
    if (ch > h) {
      ch = h;
      cw = (h * 4) / 3;
    }
    canvas.style.width = Math.floor(cw) + 'px';
    canvas.style.height = Math.floor(ch) + 'px';
  }
  window.addEventListener('resize', layout);
  if (window.ResizeObserver) new ResizeObserver(layout).observe($('stage'));
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);

  // ---- the screen -------------------------------------------------------
  function present(pixels, width, height) {
    const data = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4);
    context.putImageData(new ImageData(data, width, height), 0, 0);
    page.frames++;
    if (!firstFrameShown) {
      firstFrameShown = true;
      window.tintamoFirstFrame = performance.now();
    }
  }

  // ---- keyboard ---------------------------------------------------------
  const Mod = { shift: 1, ctrl: 2, alt: 4, caps: 8, num: 16, scroll: 32, leftShift: 64, rightShift: 128 };
  let shiftSides = 0;
  function modifiers(e) {
    let m = 0;
    if (e.shiftKey) m |= Mod.shift;
    if (e.ctrlKey) m |= Mod.ctrl;
    if (e.altKey) m |= Mod.alt;
    if (e.getModifierState) {
      if (e.getModifierState('CapsLock')) m |= Mod.caps;
      if (e.getModifierState('NumLock')) m |= Mod.num;
      if (e.getModifierState('ScrollLock')) m |= Mod.scroll;
    }
    if (e.shiftKey) m |= shiftSides;
    return m;
  }
  // Keys left to the browser: its own full screen and tools, and the
  // shortcuts that reload, close or open a tab.
  function browserKey(e) {
    if (e.metaKey) return true;
    if (e.code === 'F11' || e.code === 'F12') return true;
    return e.ctrlKey && /^[rwtnRWTN]$/.test(e.key);
  }
  // Keys go to the program while the canvas has the focus (or nothing has
  // it); Tab and Shift+Tab leave it for the page's other controls, which
  // then take their keys as any page's controls do.
  function keysToProgram() {
    const at = document.activeElement;
    return at === canvas || !at || at === document.body;
  }
  function onKey(e) {
    if (!$('printView').hidden || $('who').open || !keysToProgram() || e.target === $('typed')) return;
    if (e.target.closest && e.target.closest('#addView, #removeView, #bookTools')) return;
    if (e.key === 'Tab' && !e.ctrlKey && !e.altKey && !e.metaKey) return;
    if (e.code === 'ShiftLeft') shiftSides = e.type === 'keydown' ? shiftSides | Mod.leftShift : shiftSides & ~Mod.leftShift;
    if (e.code === 'ShiftRight') shiftSides = e.type === 'keydown' ? shiftSides | Mod.rightShift : shiftSides & ~Mod.rightShift;
    if (browserKey(e)) return;
    e.preventDefault();
    startAudio();
    push({ type: e.type === 'keydown' ? Ev.keyDown : Ev.keyUp, a: modifiers(e), b: e.repeat ? 1 : 0, text: e.code + '\t' + e.key });
  }
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);

  // ---- mouse and touch --------------------------------------------------
  function screenPixel(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor(((e.clientX - r.left) * kWidth) / r.width);
    const y = Math.floor(((e.clientY - r.top) * kHeight) / r.height);
    return { x: Math.min(kWidth - 1, Math.max(0, x)), y: Math.min(kHeight - 1, Math.max(0, y)) };
  }
  function moveTo(e) {
    const p = screenPixel(e);
    push({ type: Ev.move, a: p.x, b: p.y });
  }
  // A tap presses where the finger is; a finger that moves further than
  // this (CSS pixels) drags the pointer without pressing.
  const kTapSlop = 10;
  const touches = new Map();
  let mouseButtons = 0;
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    canvas.focus({ preventScroll: true });
    startAudio();
    canvas.setPointerCapture(e.pointerId);
    moveTo(e);
    if (e.pointerType === 'touch' || e.pointerType === 'pen') {
      touches.set(e.pointerId, { x: e.clientX, y: e.clientY, dragged: false });
      return;
    }
    mouseButtons = e.buttons & 7;
    push({ type: Ev.buttons, a: mouseButtons });
  });
  canvas.addEventListener('pointermove', (e) => {
    const t = touches.get(e.pointerId);
    if (t && !t.dragged && Math.hypot(e.clientX - t.x, e.clientY - t.y) > kTapSlop) t.dragged = true;
    moveTo(e);
  });
  function pointerEnd(e) {
    const t = touches.get(e.pointerId);
    if (t) {
      touches.delete(e.pointerId);
      if (t.dragged || e.type === 'pointercancel') return;
      moveTo(e);
      // A tap: the host may move it onto a button or palette cell beside it.
      push({ type: Ev.buttons, a: 1, b: 1 });
      // Held long enough for the program to see the press by itself.
      setTimeout(() => push({ type: Ev.buttons, a: 0 }), 80);
      return;
    }
    mouseButtons = e.buttons & 7;
    push({ type: Ev.buttons, a: mouseButtons });
  }
  canvas.addEventListener('pointerup', pointerEnd);
  canvas.addEventListener('pointercancel', pointerEnd);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // A finger on the canvas colours; it neither scrolls nor zooms the page
  // (touch-action: none does it where it is supported). Elsewhere the page
  // zooms as any other.
  canvas.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  canvas.addEventListener('gesturestart', (e) => e.preventDefault());

  // ---- gamepads (polled while one is connected) -------------------------
  let padCount = 0;
  const padState = [];
  function pollPads() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()).filter((p) => p) : [];
    if (pads.length !== padCount) {
      padCount = pads.length;
      push({ type: Ev.pads, a: padCount });
    }
    pads.slice(0, 2).forEach((pad, i) => {
      const last = padState[i] || (padState[i] = { axes: [], buttons: [] });
      for (let a = 0; a < Math.min(4, pad.axes.length); ++a) {
        const v = Math.round(Math.max(-1, Math.min(1, pad.axes[a])) * 32767);
        if (last.axes[a] !== v) {
          last.axes[a] = v;
          push({ type: Ev.padAxis, a: i, b: a, c: v });
        }
      }
      // Buttons A/X are the stick's first button, B/Y its second.
      const held = [0, 2].some((b) => pad.buttons[b] && pad.buttons[b].pressed);
      const held2 = [1, 3].some((b) => pad.buttons[b] && pad.buttons[b].pressed);
      [held, held2].forEach((h, b) => {
        if (last.buttons[b] !== h) {
          last.buttons[b] = h;
          push({ type: Ev.padButton, a: i, b: b, c: h ? 1 : 0 });
        }
      });
    });
    if (padCount > 0) requestAnimationFrame(pollPads);
  }
  // Chromium polls its gamepads (250 times a second) from the first use of
  // the Gamepad API on; with joystick=none the page leaves it alone.
  if (params.get('joystick') !== 'none') {
    window.addEventListener('gamepadconnected', () => {
      if (padCount === 0) requestAnimationFrame(pollPads);
    });
    window.addEventListener('gamepaddisconnected', () => requestAnimationFrame(pollPads));
  }

  // ---- sound ------------------------------------------------------------
  // Browsers let a page sound only after a touch or key; until then, and
  // where sound is refused, the program runs silent. Between sounds the
  // audio is suspended, so that an idle page keeps no audio thread busy.
  let audio = null;
  let audioAllowed = false;
  let audioEnd = 0;
  let suspendTimer = 0;
  function suspendLater() {
    clearTimeout(suspendTimer);
    const left = Math.max(0, audioEnd - audio.currentTime);
    suspendTimer = setTimeout(() => audio.suspend().catch(() => {}), left * 1000 + 1000);
  }
  function startAudio() {
    if (audio || !window.AudioContext) return;
    try {
      audio = new AudioContext();
      audio.resume().then(() => {
        audioAllowed = audio.state === 'running';
        if (audioAllowed) suspendLater();
      }).catch(() => {});
    } catch (e) {
      audio = null;
    }
  }
  function playSamples(samples, rate) {
    if (!audioAllowed || samples.length === 0) return;
    page.samplesPlayed += samples.length;
    const buffer = audio.createBuffer(1, samples.length, rate);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
    const play = () => {
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      const start = Math.max(audio.currentTime, audioEnd);
      source.start(start);
      audioEnd = start + buffer.duration;
      suspendLater();
    };
    if (audio.state === 'running') play();
    else audio.resume().then(play).catch(() => {});
  }

  // ---- the on-screen keys and the system keyboard ----------------------
  // The strip shows by itself while the program waits for keys (a title
  // page, the setup program, a question, typed text) and goes at the
  // drawing screen; the Keys button shows or hides it meanwhile.
  function showKeys(show) {
    if ($('keys').hidden === !show) return;
    $('keys').hidden = !show;
    $('keysButton').setAttribute('aria-expanded', String(show));
    layout();
  }
  $('keysButton').addEventListener('click', () => showKeys($('keys').hidden));
  function stripKey(b) {
    startAudio();
    const code = b.dataset.code;
    const key = b.dataset.key || code;
    push({ type: Ev.keyDown, a: 0, text: code + '\t' + key });
    push({ type: Ev.keyUp, a: 0, text: code + '\t' + key });
  }
  // A finger or the mouse presses a key at once, without taking the focus
  // from the canvas; Space or Enter on a focused key presses it too.
  $('keys').addEventListener('pointerdown', (e) => {
    const b = e.target.closest('button[data-code]');
    if (!b) return;
    e.preventDefault();
    stripKey(b);
  });
  $('keys').addEventListener('click', (e) => {
    const b = e.target.closest('button[data-code]');
    if (b && e.detail === 0) stripKey(b);
  });
  $('typing').addEventListener('click', () => $('typed').focus());
  const typed = $('typed');
  typed.addEventListener('input', (e) => {
    if (e.inputType === 'deleteContentBackward') {
      push({ type: Ev.keyDown, a: 0, text: 'Backspace\tBackspace' });
    } else {
      for (const ch of typed.value) {
        if (ch.charCodeAt(0) >= 32 && ch.charCodeAt(0) < 127) push({ type: Ev.keyDown, a: 0, text: '\t' + ch });
      }
    }
    typed.value = '';
  });
  typed.addEventListener('keydown', (e) => {
    const named = { Enter: 'Enter', Backspace: 'Backspace', Escape: 'Escape', Tab: 'Tab' }[e.key];
    if (!named) return;
    e.preventDefault();
    push({ type: Ev.keyDown, a: 0, text: named + '\t' + named });
    if (named === 'Enter' || named === 'Escape') typed.blur();
  });

  // ---- full screen and display mode ------------------------------------
  $('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
  });
  document.addEventListener('fullscreenchange', layout);
  const modeChoice = $('mode');
  modeChoice.value = params.get('machine') || 'vga';
  modeChoice.addEventListener('change', () => {
    params.set('machine', modeChoice.value);
    location.search = params.toString();
  });

  // ---- the book's storage -----------------------------------------------
  let storageKept = true;
  // Frames shown and sound samples played so far, for the tests.
  const page = { frames: 0, samplesPlayed: 0 };
  // The program's module (web/tintamo-pre.js) words its reasons with it.
  page.tr = tr;
  page.storageRefused = (why) => {
    storageKept = false;
    note(fill(tr('The colouring will not be kept after this visit ({why}).'), { why }), true, true);
  };
  page.storageFailed = (why) => {
    if (!storageKept) return;
    storageKept = false;
    note(fill(tr('The colouring could not be kept: the browser\'s storage is full or refused ({why}).'), { why }), true, true);
  };
  page.storageBusy = () => {};
  $('afresh').addEventListener('click', () => {
    if (!window.confirm(tr('Start the book afresh? The colouring so far is kept aside as a backup.'))) return;
    running = false;
    page.book.keepAside(() => location.reload());
  });

  // ---- printouts --------------------------------------------------------
  // Each job's pages as PNG images (object URLs), in page order.
  const printed = [];
  let printPending = 0;
  let printText = '';
  let printFinished = false;
  function showPrintView() {
    if (printPending > 0 || !printFinished) return;
    printFinished = false;
    $('printNote').textContent = printText;
    $('printView').hidden = printed.length === 0;
    if (printed.length) $('printNow').focus();
    page.printJobs++;
  }
  page.printJobs = 0;
  page.printJobStarted = () => {
    printed.forEach((p) => URL.revokeObjectURL(p.url));
    printed.length = 0;
    $('printPages').textContent = '';
  };
  page.printPage = (ink, width, height, stride, dpi) => {
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    const g = c.getContext('2d');
    const image = g.createImageData(width, height);
    const out = new Uint32Array(image.data.buffer);
    // Grey ink on white paper, opaque: one 32-bit pixel (ABGR in memory order) per ink byte.
    for (let y = 0; y < height; ++y) {
      const row = y * stride;
      const at = y * width;
      for (let x = 0; x < width; ++x) {
        const v = 255 - ink[row + x];
        out[at + x] = 0xff000000 | (v << 16) | (v << 8) | v;
      }
    }
    g.putImageData(image, 0, 0);
    const entry = { url: null, dpi: dpi };
    printed.push(entry);
    const img = document.createElement('img');
    img.alt = fill(tr('Printed page {number}'), { number: printed.length });
    $('printPages').appendChild(img);
    ++printPending;
    c.toBlob((blob) => {
      entry.url = URL.createObjectURL(blob);
      img.src = entry.url;
      --printPending;
      showPrintView();
    }, 'image/png');
  };
  page.printJobFinished = (text) => {
    printText = text;
    printFinished = true;
    showPrintView();
  };
  $('printNow').addEventListener('click', () => window.print());
  $('printClose').addEventListener('click', () => {
    $('printView').hidden = true;
    canvas.focus();
  });
  $('printSave').addEventListener('click', () => {
    const stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
    printed.forEach((p, i) => {
      const a = document.createElement('a');
      a.href = p.url;
      a.download = 'tintamo-' + stamp + (printed.length > 1 ? '-' + (i + 1) : '') + '.png';
      document.body.appendChild(a);
      a.click();
      a.remove();
    });
  });

  // ---- the book's own pictures: add, remove, export, import --------------
  // The largest image taken, on either side and in all, as on the desktop:
  // a header that promises more (a decompression bomb) is refused before
  // the image is decoded.
  const kMaxImageSide = 20000;
  const kMaxImagePixels = 50000000;
  const kMaxImageFileBytes = 256 << 20;
  const kMaxBookFileBytes = 16 << 20;
  const kFullBook = tr('the book is full (it holds 40 pictures, the most the program reads); remove a picture first, or import a smaller book');
  const turnKey = 'tintamo:turn:' + location.pathname.replace(/[^/]*$/, '');
  function bookNote(text) {
    note(text, true);
    page.bookNotes = (page.bookNotes || 0) + 1;
    console.warn('tintamo: ' + text);
  }
  // An href or url() leading outside the file, or a style sheet, inclusion
  // or entity brought in from outside.
  function svgRefersOutside(text) {
    const lower = text.toLowerCase();
    if (/@import|<\?xml-stylesheet|<xi:include/.test(lower)) return true;
    if (/<!entity[^>]*\b(system|public)\b/.test(lower)) return true;
    const refs = /(href\s*=|url\()\s*["']?\s*([^"')\s]*)/g;
    let m;
    while ((m = refs.exec(lower))) {
      if (m[2] && m[2][0] !== '#' && !m[2].startsWith('data:')) return true;
    }
    return false;
  }
  // Whether the bytes end as a whole PNG or JPEG does (other formats the
  // browser reads are taken as it decodes them).
  function cutShort(b) {
    const png = b[0] === 0x89 && b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47;
    if (png) {
      const end = b.length - 8;
      return !(end > 8 && b[end] === 0x49 && b[end + 1] === 0x45 && b[end + 2] === 0x4e && b[end + 3] === 0x44);
    }
    if (b[0] === 0xff && b[1] === 0xd8) {
      for (let i = b.length - 2; i >= Math.max(2, b.length - 64); --i) if (b[i] === 0xff && b[i + 1] === 0xd9) return false;
      return true;
    }
    return false;
  }
  // The file's image as RGBA pixels, or a thrown line saying why not.
  async function readImageFile(file) {
    if (!file) throw new Error(tr('no file was chosen'));
    const name = file.name;
    if (file.size === 0) throw new Error(fill(tr('the file "{name}" is empty'), { name }));
    if (file.size > kMaxImageFileBytes) throw new Error(fill(tr('the file "{name}" is too large for a picture'), { name }));
    const bytes = new Uint8Array(await file.arrayBuffer());
    const head = new TextDecoder().decode(bytes.subarray(0, 512)).trimStart().toLowerCase();
    const svg = file.type === 'image/svg+xml' || head.startsWith('<?xml') || head.startsWith('<svg');
    if (svg && svgRefersOutside(new TextDecoder().decode(bytes))) {
      throw new Error(tr('the SVG refers to other files or addresses; put everything it shows inside it'));
    }
    if (!svg && cutShort(bytes)) throw new Error(fill(tr('the image "{name}" is cut short'), { name }));
    const url = URL.createObjectURL(new Blob([bytes], { type: svg ? 'image/svg+xml' : file.type || '' }));
    try {
      const img = new Image();
      await new Promise((resolve, reject) => {
        img.onload = resolve;
        img.onerror = () => reject(new Error(fill(tr('"{name}" is not an image the browser can read'), { name })));
        img.src = url;
      });
      const w = img.naturalWidth;
      const h = img.naturalHeight;
      if (!w || !h) throw new Error(fill(tr('the image "{name}" has no size'), { name }));
      if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
        throw new Error(fill(tr('the image is {width} x {height} pixels; at most {side} on a side and {millions} million in all are taken'),
          { width: w, height: h, side: kMaxImageSide, millions: kMaxImagePixels / 1000000 }));
      }
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(img, 0, 0);
      return { rgba: new Uint8Array(g.getImageData(0, 0, w, h).data.buffer), width: w, height: h };
    } finally {
      URL.revokeObjectURL(url);
    }
  }
  function titleFromFileName(name) {
    const t = name.replace(/\.[^.]*$/, '').replace(/[_-]+/g, ' ').replace(/\s+/g, ' ').trim();
    return (t.charAt(0).toUpperCase() + t.slice(1)).slice(0, 30) || tr('My picture');
  }
  function showPreview() {
    const p = page.bookEdit.preview();
    const c = $('addPreview');
    c.width = p.width;
    c.height = p.height;
    const g = c.getContext('2d');
    const image = g.createImageData(p.width, p.height);
    for (let i = 0, j = 0; i < p.width * p.height; ++i, j += 3) {
      image.data[i * 4] = p.rgb[j];
      image.data[i * 4 + 1] = p.rgb[j + 1];
      image.data[i * 4 + 2] = p.rgb[j + 2];
      image.data[i * 4 + 3] = 255;
    }
    g.putImageData(image, 0, 0);
  }
  let bookBusy = false;
  async function choosePicture(input) {
    const file = input.files && input.files[0];
    input.value = '';
    if (bookBusy || !page.bookEdit) return;
    if (page.bookEdit.room() === 0) return bookNote(fill(tr('The picture was not added: {why}.'), { why: kFullBook }));
    try {
      const image = await readImageFile(file);
      const why = page.bookEdit.make(image.rgba, image.width, image.height);
      if (why) throw new Error(why);
    } catch (e) {
      bookNote(fill(tr('The picture was not added: {why}.'), { why: e.message }));
      return;
    }
    showPreview();
    $('addTitle').value = titleFromFileName(file.name);
    $('addView').hidden = false;
    $('addTitle').focus();
  }
  // Keeps the colouring, then makes the change; on success the program
  // starts again on the changed book, past its title pages.
  function changeBook(change, turnTo) {
    if (bookBusy) return;
    bookBusy = true;
    if (running) push({ type: Ev.keep });
    const started = Date.now();
    (function whenKept() {
      if (Date.now() - started < 150 || (page.book && page.book.pending())) return setTimeout(whenKept, 30);
      change((why) => {
        if (why) {
          bookBusy = false;
          bookNote(why);
          return;
        }
        // The program colours on no more: it would write into the old book.
        running = false;
        sessionStorage.setItem(turnKey, String(turnTo()));
        location.reload();
      });
    })();
  }
  let added = 0;
  $('addFile').addEventListener('change', (e) => choosePicture(e.target));
  $('addCamera').addEventListener('change', (e) => choosePicture(e.target));
  $('addPhoto').hidden = !(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  $('addCancel').addEventListener('click', () => { $('addView').hidden = true; });
  $('addNow').addEventListener('click', () => {
    const title = $('addTitle').value.trim();
    if (!title) return bookNote(tr('The picture needs a title.'));
    $('addView').hidden = true;
    changeBook((done) => page.bookEdit.add(title, (why, position) => {
      added = position;
      if (!why) return done('');
      done(fill(tr('The picture was not added: {why}.'), { why: /^a book holds at most/.test(why) ? kFullBook : why }));
    }), () => added);
  });
  $('addTitle').addEventListener('keydown', (e) => { if (e.key === 'Enter') $('addNow').click(); });
  $('removePicture').addEventListener('click', () => {
    if (bookBusy || !page.bookEdit) return;
    const pictures = page.bookEdit.added();
    if (!pictures.length) return bookNote(tr('No picture was added here: only pictures added on this page can be removed.'));
    const which = $('removeWhich');
    which.textContent = '';
    for (const p of pictures) which.add(new Option(p.title.replace(/\\/g, ' '), p.name));
    $('removeView').hidden = false;
    which.focus();
  });
  $('removeCancel').addEventListener('click', () => { $('removeView').hidden = true; });
  $('removeNow').addEventListener('click', () => {
    const name = $('removeWhich').value;
    $('removeView').hidden = true;
    changeBook((done) => page.bookEdit.remove(name, (why) => done(why ? fill(tr('The picture was not removed: {why}.'), { why }) : '')), () => 1);
  });
  $('exportBook').addEventListener('click', () => {
    if (bookBusy || !page.bookEdit) return;
    if (running) push({ type: Ev.keep });
    setTimeout(() => {
      const r = page.bookEdit.exportBook();
      if (r.error) return bookNote(fill(tr('The book was not exported: {why}.'), { why: r.error }));
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([r.bytes], { type: 'application/octet-stream' }));
      a.download = 'BOOK.CMB';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    }, 150);
  });
  $('importFile').addEventListener('change', async (e) => {
    const file = e.target.files && e.target.files[0];
    e.target.value = '';
    if (bookBusy || !page.bookEdit || !file) return;
    // No book of 40 pictures comes near this; a larger file is not read.
    if (file.size > kMaxBookFileBytes) return bookNote(tr('The book was not imported: the file is too large for a book.'));
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!window.confirm(fill(tr('Replace the whole book with the one in "{name}"? The book of now is kept as a backup.'), { name: file.name }))) return;
    changeBook((done) => page.bookEdit.importBook(bytes, (why) => done(why ? fill(tr('The book was not imported: {why}.'), { why }) : '')), () => 1);
  });
  // After a change the program starts past the title pages: Return on each
  // page while it waits for keys (keys pressed during start-up after that
  // are dropped by the program), then, once the drawing screen waits idle,
  // from the first picture back to the last when the new picture is to show.
  const turnTo = Number(sessionStorage.getItem(turnKey) || 0);
  sessionStorage.removeItem(turnKey);
  let turning = turnTo > 0 ? 'titles' : '';
  let returnTimer = 0;
  function pressKey(code, key) {
    push({ type: Ev.keyDown, a: 0, text: code + '\t' + key });
    push({ type: Ev.keyUp, a: 0, text: code + '\t' + key });
  }
  function turnPastTitles(wanted) {
    if (turning !== 'titles' && turning !== 'started') return;
    clearInterval(returnTimer);
    if (wanted) {
      turning = 'started';
      pressKey('Enter', 'Enter');
      returnTimer = setInterval(() => pressKey('Enter', 'Enter'), 400);
    } else if (turning === 'started') {
      turning = 'picture';
    }
  }
  function turnAtDrawingScreen() {
    if (turning !== 'picture') return;
    turning = '';
    if (turnTo > 1) pressKey('Comma', ',');
    page.turnedTo = turnTo;
  }
  // ---- the colour page and Save picture ---------------------------------
  // RGB bytes from the program as an opaque canvas.
  function rgbCanvas(rgb, width, height) {
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    const g = c.getContext('2d');
    const image = g.createImageData(width, height);
    for (let i = 0, o = 0; i < rgb.length; i += 3, o += 4) {
      image.data[o] = rgb[i];
      image.data[o + 1] = rgb[i + 1];
      image.data[o + 2] = rgb[i + 2];
      image.data[o + 3] = 255;
    }
    g.putImageData(image, 0, 0);
    return c;
  }
  // The colour printer's page: the picture (already at the page's
  // resolution) where the layout puts it, the title centred under it, made
  // smaller when it would reach into the margins.
  page.printColourPage = (rgb, width, height, layout, title, dpi) => {
    const [paperWidth, paperHeight, x, y, , , baseline, titleSize] = layout;
    const c = document.createElement('canvas');
    c.width = Math.round(paperWidth * dpi);
    c.height = Math.round(paperHeight * dpi);
    const g = c.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, c.width, c.height);
    g.imageSmoothingEnabled = false;
    g.drawImage(rgbCanvas(rgb, width, height), Math.round(x * dpi), Math.round(y * dpi));
    if (title) {
      const room = (paperWidth - 2 * y) * dpi;
      let size = titleSize * dpi;
      g.font = 'bold ' + size + 'px sans-serif';
      const wide = g.measureText(title).width;
      if (wide > room) {
        size = size * room / wide;
        g.font = 'bold ' + size + 'px sans-serif';
      }
      g.fillStyle = '#000';
      g.textAlign = 'center';
      g.fillText(title, c.width / 2, baseline * dpi);
    }
    const entry = { url: null, dpi: dpi };
    printed.push(entry);
    const img = document.createElement('img');
    img.alt = fill(tr('Printed page {number}'), { number: printed.length });
    img.className = 'colourPage';
    $('printPages').appendChild(img);
    ++printPending;
    c.toBlob((blob) => {
      entry.url = URL.createObjectURL(blob);
      img.src = entry.url;
      --printPending;
      showPrintView();
    }, 'image/png');
  };

  // A PNG's text chunk after its header: "Title" in tEXt (Latin-1) or, for
  // other letters, in iTXt (UTF-8).
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function pngWithTitle(png, title) {
    if (!title) return png;
    const latin = /^[\x20-\x7e\xa0-\xff]*$/.test(title);
    const key = Array.from('Title', (ch) => ch.charCodeAt(0));
    const text = latin ? Array.from(title, (ch) => ch.charCodeAt(0)) : Array.from(new TextEncoder().encode(title));
    const data = latin ? [...key, 0, ...text] : [...key, 0, 0, 0, 0, 0, ...text];
    const type = Array.from(latin ? 'tEXt' : 'iTXt', (ch) => ch.charCodeAt(0));
    const chunk = new Uint8Array(12 + data.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    chunk.set(type, 4);
    chunk.set(data, 8);
    let crc = 0xffffffff;
    for (let i = 4; i < 8 + data.length; ++i) crc = crcTable[(crc ^ chunk[i]) & 0xff] ^ (crc >>> 8);
    view.setUint32(8 + data.length, (crc ^ 0xffffffff) >>> 0);
    const ihdrEnd = 8 + 25;  // the signature, then IHDR's 13 bytes framed by 12
    const out = new Uint8Array(png.length + chunk.length);
    out.set(png.subarray(0, ihdrEnd), 0);
    out.set(chunk, ihdrEnd);
    out.set(png.subarray(ihdrEnd), ihdrEnd + chunk.length);
    return out;
  }
  // A file name from the title: no path or control characters, no leading
  // dot, not too long; "picture" for a picture without a title.
  function pictureFileName(title) {
    const name = (title || '').normalize('NFC').replace(/[\\/:*?"<>|\x00-\x1f\x7f]/g, '')
      .replace(/\s+/g, ' ').trim().replace(/^\.+/, '').slice(0, 80).trim();
    return (name || tr('picture')) + '.png';
  }
  page.savedPictures = 0;
  // The program's picture area, sized: a PNG shared through the browser's
  // share sheet where it takes files (tablets), else downloaded.
  page.pictureReady = (rgb, width, height, title) => {
    rgbCanvas(rgb, width, height).toBlob(async (blob) => {
      const png = pngWithTitle(new Uint8Array(await blob.arrayBuffer()), title);
      const name = pictureFileName(title);
      const file = new File([png], name, { type: 'image/png' });
      let shared = false;
      if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
        try {
          await navigator.share({ files: [file], title: title || name });
          shared = true;
        } catch (e) {
          // Closing the share sheet is the child's choice, not a failure.
          shared = e && e.name === 'AbortError';
        }
      }
      if (!shared) {
        const a = document.createElement('a');
        a.href = URL.createObjectURL(file);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(a.href), 60000);
      }
      page.savedPictures++;
    }, 'image/png');
  };
  $('savePicture').addEventListener('click', () => {
    if (running && window.Module && window.Module._tintamo_save_picture) window.Module._tintamo_save_picture();
  });

  // ---- what the program calls -------------------------------------------
  page.takeEvent = () => events.shift();
  // Browsers cut a timer's delay to whole milliseconds; rounding up keeps
  // the program from waking just before its deadline to wait once more.
  // A negative time waits for the next event alone.
  page.wait = (millis) => {
    if (millis < 0) turnAtDrawingScreen();
    if (events.length) return Promise.resolve(1);
    return new Promise((resolve) => {
      const wake = (v) => {
        clearTimeout(timer);
        resolve(v);
      };
      const timer = millis < 0 ? 0 : setTimeout(() => {
        if (waker === wake) waker = null;
        resolve(0);
      }, Math.max(0, Math.ceil(millis)));
      waker = wake;
    });
  };
  page.keysWanted = (wanted) => {
    showKeys(wanted);
    turnPastTitles(wanted);
  };
  page.sleep = (millis) => new Promise((resolve) => setTimeout(resolve, Math.max(0, Math.ceil(millis))));
  page.present = present;
  page.consoleRow = (row, text) => console.log('console ' + String(row).padStart(2, '0') + ': ' + text);
  page.note = (text, failed) => note(text, failed);
  // The program's own texts from the same catalogue as the page's: '' for
  // none. A count's forms stand in gettext's order, which the plural
  // categories of the language follow (one, few, many, then the rest).
  const pluralRules = language ? new Intl.PluralRules(language.replace('_', '-')) : null;
  page.translate = (english, plural, n) => {
    const found = texts[english];
    if (plural === null) return typeof found === 'string' ? found : '';
    if (!Array.isArray(found) || !pluralRules) return '';
    const order = ['one', 'few', 'many'].filter((c) => pluralRules.resolvedOptions().pluralCategories.includes(c));
    const at = order.indexOf(pluralRules.select(n));
    return found[at >= 0 ? at : found.length - 1] || '';
  };
  page.playSamples = playSamples;
  page.audioRate = () => (audioAllowed ? audio.sampleRate : 0);
  page.fatal = fatal;
  page.programEnded = () => {
    running = false;
    const done = () => message(tr('Tintamo has ended.'), true);
    (function whenSaved() {
      if (page.book && page.book.pending()) setTimeout(whenSaved, 50);
      else done();
    })();
  };
  // What a screen reader says as it changes: the picture's title as the
  // program opens its file, the colour of the palette cell pressed (the
  // cell's number is the colour's, in every display mode).
  const colourNames = [tr('black'), tr('blue'), tr('green'), tr('cyan'), tr('red'), tr('magenta'), tr('brown'),
    tr('light grey'), tr('dark grey'), tr('light blue'), tr('light green'), tr('light cyan'), tr('light red'),
    tr('light magenta'), tr('yellow'), tr('white')];
  page.pictureShown = (title) => {
    const text = fill(tr('Picture: {title}.'), { title });
    if ($('shownTitle').textContent !== text) $('shownTitle').textContent = text;
  };
  page.colourPressed = (cell) => {
    $('shownColour').textContent = fill(tr('Colour: {colour}.'), { colour: colourNames[cell & 15] });
  };
  window.tintamoPage = page;

  // ---- starting -----------------------------------------------------------
  function commandLine() {
    const args = [];
    for (const name of ['machine', 'mouse', 'joystick', 'paper']) {
      if (params.get(name)) args.push('--' + name, params.get(name));
    }
    if (!params.get('paper') && !/^en-(US|CA)\b/.test(navigator.language || 'en-US')) args.push('--paper', 'a4');
    if (params.get('setup') !== null) args.push('--setup');
    // The book shows in the page's language where it carries that language.
    args.push('--lang', language || 'en');
    // "files=title.txt,kidsbook.txt,options-dsc.txt": the program's file names.
    if (params.get('files')) args.push(...params.get('files').split(',').filter((f) => f));
    return args;
  }

  // ---- who is colouring ---------------------------------------------------
  // Each child added has a book of their own in the browser's storage,
  // named by the site's path and the child. The first child added keeps the
  // book the page had, so nothing coloured before is lost; with one child
  // or none the page asks nobody, as a single book always did. The child
  // chosen is kept for the tab, so that a reload (a new display mode) does
  // not ask again.
  const sitePath = location.pathname.replace(/[^/]*$/, '');
  const childrenKey = 'tintamo:' + sitePath + ':children';
  const chosenKey = 'tintamo:' + sitePath + ':child';
  function stored(area, key) {
    try {
      return window[area].getItem(key);
    } catch (e) {
      return null;
    }
  }
  function keep(area, key, value) {
    try {
      window[area].setItem(key, value);
      return true;
    } catch (e) {
      return false;
    }
  }
  function childList() {
    try {
      const list = JSON.parse(stored('localStorage', childrenKey) || '[]');
      // Only books of this path: a list changed by hand cannot reach the books of another site.
      const mine = (c) => c && typeof c.name === 'string' && typeof c.store === 'string' &&
        (c.store === 'tintamo:' + sitePath || c.store.startsWith('tintamo:' + sitePath + 'child:'));
      return Array.isArray(list) ? list.filter(mine) : [];
    } catch (e) {
      return [];
    }
  }
  // A name as it may be shown and kept: printable characters, single
  // spaces, at most 24 characters.
  function safeName(text) {
    return Array.from(String(text).normalize('NFC').replace(/[\p{C}]/gu, '').replace(/\s+/g, ' ').trim()).slice(0, 24).join('');
  }
  function addChild(text) {
    const name = safeName(text);
    const list = childList();
    if (!name) return tr('Type the child\'s name first.');
    if (list.some((c) => c.name.toLocaleLowerCase() === name.toLocaleLowerCase())) return fill(tr('{name} is already there.'), { name });
    if (list.length >= 40) return tr('No more children can be added.');
    const store = list.length === 0 ? 'tintamo:' + sitePath : 'tintamo:' + sitePath + 'child:' + encodeURIComponent(name.toLocaleLowerCase());
    list.push({ name: name, store: store });
    if (!keep('localStorage', childrenKey, JSON.stringify(list))) return tr('The browser keeps no list of children here.');
    return '';
  }
  function childChosen() {
    const list = childList();
    if (list.length <= 1) return list[0] || null;
    const name = stored('sessionStorage', chosenKey);
    return list.find((c) => c.name === name) || null;
  }
  const who = $('who');
  function showChildren(mustChoose) {
    const box = $('children');
    box.textContent = '';
    const current = running ? childChosen() : null;
    for (const child of childList()) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = child.name;
      if (current && current.name === child.name) b.setAttribute('aria-current', 'true');
      b.addEventListener('click', () => choose(child));
      box.appendChild(b);
    }
    $('whoClose').hidden = mustChoose;
    if (!who.open) who.showModal();
    (box.querySelector('button') || $('childName')).focus();
  }
  function choose(child) {
    keep('sessionStorage', chosenKey, child.name);
    who.close();
    if (!running) return begin(child);
    if (childChosen() === null || page.bookStore === child.store) return canvas.focus();
    // Another child's book: the colouring is kept, then the page starts again.
    running = false;
    push({ type: Ev.keep });
    (function whenSaved() {
      if (page.book && page.book.pending()) setTimeout(whenSaved, 50);
      else setTimeout(() => location.reload(), 100);
    })();
  }
  who.addEventListener('cancel', (e) => {
    if ($('whoClose').hidden) e.preventDefault();
  });
  who.addEventListener('close', () => {
    if (running) canvas.focus();
  });
  $('whoClose').addEventListener('click', () => who.close());
  $('whoButton').addEventListener('click', () => showChildren(false));
  $('addChild').addEventListener('submit', (e) => {
    e.preventDefault();
    const why = addChild($('childName').value);
    $('whoNote').textContent = why;
    if (why) return;
    $('childName').value = '';
    if (running && childList().length === 1) keep('sessionStorage', chosenKey, childList()[0].name);
    showChildren(!running);
  });
  function nameChild(child) {
    $('whoButton').textContent = child ? fill(tr('Children ({name})'), { name: child.name }) : tr('Children');
  }

  layout();
  if (typeof WebAssembly !== 'object') {
    fatal(tr('Tintamo needs a browser with WebAssembly.'));
    return;
  }
  const child = childChosen();
  if (child || childList().length <= 1) begin(child);
  else showChildren(true);

  function begin(child) {
    nameChild(child);
    page.bookStore = child ? child.store : 'tintamo:' + sitePath;
    page.listFile = ((params.get('files') || '').split(',').filter((f) => f)[1]) || 'kidsbook.txt';
    canvas.focus({ preventScroll: true });
    window.Module = {
      page: page,
      arguments: commandLine(),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => startFailed(/wasm/.test(String(what)) ? tr('the program (tintamo.wasm) could not be loaded') : tr('the program stopped'), String(what)),
    };
    // The classroom's settings (tintamo-access.js) come before the program.
    const access = window.tintamoAccess
      ? window.tintamoAccess.attach({ page, push, note, tr, params, startAudio, stage: $('stage') })
      : { ready: Promise.resolve() };
    running = true;
    access.ready.then(() => {
    const script = document.createElement('script');
    script.src = 'tintamo.js';
    script.onerror = () => startFailed(tr('the program (tintamo.js) could not be loaded'), 'tintamo.js failed to load');
    document.body.appendChild(script);
    });
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
})();
