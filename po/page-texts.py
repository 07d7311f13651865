#!/usr/bin/env python3
"""The web page's texts for the catalogues and from them.

  page-texts.py extract web/site/index.html   the texts of the page's
      elements marked data-tr (their text and the attributes a person
      reads or hears: title, aria-label, alt...), as
      N_("...") lines for xgettext, each on its element's line.
  page-texts.py js OUT.js PO...   messages.js: the translations of the
      texts of web/ and of the program's host texts in each catalogue,
      as window.tintamoMessages (a count's forms as a list).
"""
import html.parser
import json
import os
import re
import sys


# The attributes of a marked element that a person reads or hears, as
# web/site/tintamo-language.js translates them.
ATTRIBUTES = ('title', 'aria-label', 'aria-roledescription', 'alt', 'placeholder')
# Elements without an end tag.
VOID = {'area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'source', 'track', 'wbr'}


class Marked(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.texts = []  # (line, text)
        # Every open element: [tag, None or, for a marked one, [line, text, has children]].
        self.open = []

    def marked(self):
        return next((m for _, m in reversed(self.open) if m is not None), None)

    def handle_starttag(self, tag, attrs):
        if self.open:
            # The innermost open element gets a child; a marked one keeps its text then.
            inner = self.open[-1][1]
            if inner is not None:
                inner[2] = True
            else:
                outer = self.marked()
                if outer is not None:
                    outer[2] = True
        a = dict(attrs)
        mark = None
        if 'data-tr' in a:
            line = self.getpos()[0]
            for name in ATTRIBUTES:
                if a.get(name):
                    self.texts.append((line, a[name]))
            if tag not in ('canvas', 'select'):
                mark = [line, '', False]
        if tag not in VOID:
            self.open.append([tag, mark])

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        # Close up to the element that ends, as a browser would.
        while self.open:
            open_tag, mark = self.open.pop()
            if mark is not None:
                line, text, children = mark
                if not children and text.strip():
                    self.texts.append((line, text))
            if open_tag == tag:
                break

    def handle_data(self, data):
        m = self.marked()
        if m is not None:
            m[1] += data


def extract(path):
    parser = Marked()
    with open(path, encoding='utf-8') as f:
        source = f.read()
    parser.feed(source)
    lines = [''] * (source.count('\n') + 1)
    for line, text in sorted(parser.texts):
        lines[line - 1] += 'N_(%s);' % json.dumps(text, ensure_ascii=False)
    sys.stdout.write('\n'.join(lines))


def parse_po(path):
    entries, cur, field = [], None, None
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('#:'):
                if cur is None or 'msgid' in cur:
                    cur = {'refs': ''}
                    entries.append(cur)
                cur['refs'] += line
                continue
            m = re.match(r'^(msgid|msgid_plural|msgstr|msgstr\[\d+\]) "(.*)"$', line)
            if m:
                if m.group(1) == 'msgid' and (cur is None or 'msgid' in cur):
                    cur = {'refs': ''}
                    entries.append(cur)
                field = m.group(1)
                cur[field] = json.loads('"%s"' % m.group(2))
                continue
            m = re.match(r'^"(.*)"$', line)
            if m and cur is not None and field:
                cur[field] += json.loads('"%s"' % m.group(1))
    return entries


# The sources whose texts the program in the page shows: the page's own and
# the hosts' common parts, the printing and the web host; not the desktop's
# command line and its --help (the page makes the program's command line).
PAGE_SOURCES = re.compile(r'((?<![\w/])web/|src/host/(common/(?!command_line\.cpp)|printing/|web/)|src/app/web_)')


def translation(entry):
    """The entry's msgstr, or its plural forms as a list; None when untranslated."""
    if 'msgid_plural' in entry:
        forms = [entry[k] for k in sorted((k for k in entry if k.startswith('msgstr[')),
                                          key=lambda k: int(k[7:-1]))]
        return forms if forms and all(forms) else None
    return entry.get('msgstr') or None


def make_js(out, pos):
    catalogues = {}
    for po in sorted(pos):
        lang = os.path.splitext(os.path.basename(po))[0]
        texts = {e['msgid']: translation(e) for e in parse_po(po)
                 if PAGE_SOURCES.search(e['refs']) and e.get('msgid') and translation(e)}
        catalogues[lang] = dict(sorted(texts.items()))
    with open(out, 'w', encoding='utf-8') as f:
        f.write('// Made from po/*.po at build time: the web page\'s texts by language.\n')
        f.write('window.tintamoMessages = %s;\n' % json.dumps(catalogues, ensure_ascii=False, indent=1, sort_keys=True))


if __name__ == '__main__':
    if sys.argv[1] == 'extract':
        extract(sys.argv[2])
    elif sys.argv[1] == 'js':
        make_js(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(__doc__)
