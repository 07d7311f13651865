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
  // The catalogues (messages.js, made from po/ at build time) by language;
  // ?lang= or the page's choice, else the browser's languages in order.
  // English, or a language without a catalogue, shows the texts as written.
  const catalogues = window.tintamoMessages || {};
  const languageNames = { de: 'Deutsch', es: 'Español', fr: 'Français', it: 'Italiano', pl: 'Polski', pt: 'Português', ru: 'Русский' };
  function chooseLanguage() {
    let chosen = params.get('lang');
    if (chosen === null) {
      try { chosen = localStorage.getItem('tintamo-lang'); } catch (e) { chosen = null; }
    }
    const wanted = chosen !== null ? [chosen] : (navigator.languages || [navigator.language || '']);
    for (const tag of wanted) {
      const parts = String(tag).toLowerCase().split(/[-_]/);
      if (parts[0] === 'en' || parts[0] === '') return '';
      const regional = parts.length > 1 ? parts[0] + '_' + parts[1].toUpperCase() : '';
      if (regional && catalogues[regional]) return regional;
      if (catalogues[parts[0]]) return parts[0];
    }
    return '';
  }
  const language = chooseLanguage();
  const texts = catalogues[language] || {};
  const tr = (english) => texts[english] || english;
  document.documentElement.lang = language ? language.replace('_', '-') : 'en';
  for (const el of document.querySelectorAll('[data-tr]')) {
    if (el.children.length === 0 && el.textContent) el.textContent = tr(el.textContent);
    for (const name of ['title', 'aria-label', 'alt']) {
      if (el.hasAttribute(name)) el.setAttribute(name, tr(el.getAttribute(name)));
    }
  }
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
    fatal(tr('Tintamo could not start: {what}. Check the connection and start again.').replace('{what}', what));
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
  function onKey(e) {
    if (!$('printView').hidden || e.target === $('typed')) return;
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
      push({ type: Ev.buttons, a: 1 });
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
  document.addEventListener('touchmove', (e) => {
    if ($('printView').hidden) e.preventDefault();
  }, { passive: false });
  document.addEventListener('gesturestart', (e) => e.preventDefault());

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
    layout();
  }
  $('keysButton').addEventListener('click', () => showKeys($('keys').hidden));
  $('keys').addEventListener('pointerdown', (e) => {
    const b = e.target.closest('button[data-code]');
    if (!b) return;
    e.preventDefault();
    startAudio();
    const code = b.dataset.code;
    const key = b.dataset.key || code;
    push({ type: Ev.keyDown, a: 0, text: code + '\t' + key });
    push({ type: Ev.keyUp, a: 0, text: code + '\t' + key });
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
  page.storageRefused = (why) => {
    storageKept = false;
    note(tr('The colouring will not be kept after this visit ({why}).').replace('{why}', why), true, true);
  };
  page.storageFailed = (why) => {
    if (!storageKept) return;
    storageKept = false;
    note(tr('The colouring could not be kept: the browser\'s storage is full or refused ({why}).').replace('{why}', why), true, true);
  };
  page.storageBusy = () => {};
  $('afresh').addEventListener('click', () => {
    if (!window.confirm(tr('Start the book afresh? All the colouring is thrown away.'))) return;
    running = false;
    page.book.wipe(() => location.reload());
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
    img.alt = tr('Printed page {number}').replace('{number}', String(printed.length));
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
  $('printClose').addEventListener('click', () => { $('printView').hidden = true; });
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

  // ---- what the program calls -------------------------------------------
  page.takeEvent = () => events.shift();
  // Browsers cut a timer's delay to whole milliseconds; rounding up keeps
  // the program from waking just before its deadline to wait once more.
  // A negative time waits for the next event alone.
  page.wait = (millis) => {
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
  page.keysWanted = showKeys;
  page.sleep = (millis) => new Promise((resolve) => setTimeout(resolve, Math.max(0, Math.ceil(millis))));
  page.present = present;
  page.consoleRow = (row, text) => console.log('console ' + String(row).padStart(2, '0') + ': ' + text);
  page.note = (text, failed) => note(text, failed);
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
  window.tintamoPage = page;

  // ---- starting -----------------------------------------------------------
  function commandLine() {
    const args = [];
    for (const name of ['machine', 'mouse', 'joystick', 'paper']) {
      if (params.get(name)) args.push('--' + name, params.get(name));
    }
    if (!params.get('paper') && !/^en-(US|CA)\b/.test(navigator.language || 'en-US')) args.push('--paper', 'a4');
    if (params.get('setup') !== null) args.push('--setup');
    // "files=title.txt,kidsbook.txt,options-dsc.txt": the program's file names.
    if (params.get('files')) args.push(...params.get('files').split(',').filter((f) => f));
    return args;
  }

  layout();
  if (typeof WebAssembly !== 'object') {
    fatal(tr('Tintamo needs a browser with WebAssembly.'));
    return;
  }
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
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
})();
