// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the help for children who cannot aim and of the
// teacher's locks: the classroom's settings from a config.json beside the
// page and from its address (the address wins), the scanning button, a
// touch anywhere on the page as the switch, and the kiosk's page controls.
// The program (src/host/web) does the scanning, dwell and gate itself.
'use strict';
window.tintamoAccess = (function () {
  // Event numbers as web_host.cpp reads them.
  const kSwitchEvent = 10;
  const kScanningEvent = 11;
  const kButtonsEvent = 4;
  // Address keys that are the page's own, not classroom settings.
  const pageKeys = new Set(['machine', 'mouse', 'joystick', 'paper', 'setup', 'files', 'lang']);

  function entry(source, name, value) {
    const text = (v) => String(v).replace(/[\t\r\n]/g, ' ');
    return text(source) + '\t' + text(name) + '\t' + text(value);
  }
  // A JSON value as a config file's word: true/false as yes/no.
  function settingValue(v) {
    if (v === true) return 'yes';
    if (v === false) return 'no';
    if (typeof v === 'string' || typeof v === 'number') return String(v);
    return JSON.stringify(v);
  }

  // The settings as "SOURCE\tNAME\tVALUE" lines, the file's first; a
  // config.json that is missing is no error, one that is not an object is.
  async function gatherSettings(params, refused, tr) {
    const lines = [];
    try {
      const response = await fetch('config.json', { cache: 'no-store' });
      if (response.ok) {
        const text = await response.text();
        let parsed;
        try {
          parsed = JSON.parse(text);
        } catch (e) {
          parsed = undefined;
        }
        if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) {
          for (const [name, value] of Object.entries(parsed)) lines.push(entry('config.json', name, settingValue(value)));
        } else {
          refused(tr('config.json: not a JSON object of settings; the defaults are kept'));
        }
      }
    } catch (e) {
      // No network and no file: the address alone.
    }
    for (const [name, value] of params) {
      if (!pageKeys.has(name)) lines.push(entry('the address', name, value));
    }
    return lines.join('\n');
  }

  function attach(parts) {
    const { page, push, note, tr, stage, params } = parts;
    const state = { switchMode: 0, gateOpen: false, kiosk: false, settingsLocked: false };
    const refusals = [];
    function refused(text) {
      console.warn('tintamo: ' + text);
      refusals.push(text);
      note(refusals.join(' '), true, true);
    }
    page.settingRefused = refused;
    page.access = state;

    // ---- the scanning button in the bar ----------------------------------
    const button = document.createElement('button');
    button.id = 'scanButton';
    button.type = 'button';
    button.textContent = tr('Switch scanning');
    button.title = tr('Colour with one switch: a touch anywhere, Space or Enter chooses; Tab or a long touch moves on');
    button.setAttribute('aria-pressed', 'false');
    const bar = document.getElementById('bar');
    bar.insertBefore(button, document.getElementById('note'));
    button.addEventListener('click', () => push({ type: kScanningEvent, a: state.switchMode === 0 ? 1 : 0 }));

    // The kiosk offers no way out of the page of its own (starting afresh,
    // another language or display mode reloads it): only Stop, through the
    // gate.
    function showControls() {
      button.setAttribute('aria-pressed', state.switchMode !== 0 ? 'true' : 'false');
      button.hidden = state.kiosk || state.settingsLocked;
      const mode = document.getElementById('mode');
      for (const el of [document.getElementById('afresh'), document.getElementById('lang'), mode && mode.closest('label')]) {
        if (el) el.hidden = state.kiosk;
      }
    }
    page.accessState = (switchMode, gateOpen, kiosk, settingsLocked) => {
      Object.assign(state, { switchMode, gateOpen, kiosk, settingsLocked });
      showControls();
    };

    // ---- the kiosk's full screen ------------------------------------------
    // Browsers allow it only in answer to a gesture: the first touch or key,
    // and the first after full screen was left. Only then: the change
    // cancels the touch that asked, which must not cut a grown-up's hold.
    let fullScreenAsked = false;
    function askFullScreen() {
      if (!state.kiosk || fullScreenAsked || document.fullscreenElement || !document.documentElement.requestFullscreen) return;
      fullScreenAsked = true;
      document.documentElement.requestFullscreen().catch(() => {});
    }
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement) fullScreenAsked = false;
    });
    window.addEventListener('pointerdown', askFullScreen, true);
    window.addEventListener('keydown', askFullScreen, true);

    // ---- a touch anywhere as the switch -----------------------------------
    // While scanning, any press on the page's stage (the picture or the
    // border round it) is a switch: down and up as they come, so that a long
    // touch steps. While the gate is open a finger holds the button down
    // for as long as it stays, for the gate's three seconds.
    const held = new Map();
    stage.addEventListener('pointerdown', (e) => {
      const scanning = state.switchMode !== 0;
      if (!scanning && !(state.gateOpen && e.pointerType !== 'mouse')) return;
      e.preventDefault();
      e.stopPropagation();
      if (parts.startAudio) parts.startAudio();
      const which = e.pointerType === 'mouse' && e.button !== 0 ? 1 : 0;
      held.set(e.pointerId, { scanning, which });
      if (scanning) push({ type: kSwitchEvent, a: which, b: 1 });
      else push({ type: kButtonsEvent, a: 1 });
    }, true);
    function release(e) {
      const h = held.get(e.pointerId);
      if (!h) return;
      held.delete(e.pointerId);
      e.stopPropagation();
      if (h.scanning) push({ type: kSwitchEvent, a: h.which, b: 0 });
      else push({ type: kButtonsEvent, a: 0 });
    }
    window.addEventListener('pointerup', release, true);
    window.addEventListener('pointercancel', release, true);
    stage.addEventListener('contextmenu', (e) => {
      if (state.switchMode !== 0) e.preventDefault();
    });

    return { ready: gatherSettings(params, refused, tr).then((lines) => { page.settingEntries = lines; }) };
  }

  return { attach };
})();
