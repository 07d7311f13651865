// SPDX-License-Identifier: GPL-3.0-or-later
// The page's language, chosen and applied before the page's other scripts
// run, so that even the message for a page script that cannot be loaded is
// in it: ?lang= or the page's choice, else the browser's languages in
// order. English, or a language without a catalogue, shows the texts as
// written.
'use strict';
window.tintamoLanguage = (function () {
  // The catalogues (messages.js, made from po/ at build time) by language.
  const catalogues = window.tintamoMessages || {};
  function choose() {
    let chosen = new URLSearchParams(location.search).get('lang');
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
  const code = choose();
  const texts = catalogues[code] || {};
  // A count's forms are a list (the program's texts): not a page text.
  const tr = (english) => (typeof texts[english] === 'string' && texts[english]) || english;
  // The attributes of a marked element that a person reads or hears.
  const attributes = ['title', 'aria-label', 'aria-roledescription', 'alt', 'placeholder'];
  document.documentElement.lang = code ? code.replace('_', '-') : 'en';
  for (const el of document.querySelectorAll('[data-tr]')) {
    if (el.children.length === 0 && el.textContent) el.textContent = tr(el.textContent);
    for (const name of attributes) {
      if (el.hasAttribute(name)) el.setAttribute(name, tr(el.getAttribute(name)));
    }
  }
  return { code, tr, catalogues, texts };
})();
