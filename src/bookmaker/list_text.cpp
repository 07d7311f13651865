// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/list_text.h"

#include <algorithm>

namespace {

// Any byte from 0 to 32 or from 128 to 255 ends a name, so an accented letter cuts it short just
// as a space does.
bool EndsName(unsigned char b) { return b <= 32 || b > 127; }

// One line's entry as the program's list reader takes it: the title between
// the first two quotes, spaces, then the name up to a space or control byte.
bool ParseEntry(const std::string& line, ListEntry* entry, std::string* problem) {
  const size_t open = line.find('"');
  if (open == std::string::npos) return false;
  const size_t close = line.find('"', open + 1);
  if (close == std::string::npos) {
    *problem = "the title has no closing quote, so the program reads on into the next line";
    // True with entry->name still empty: ParseListText then records the problem but adds no entry,
    // and the line itself stays in the list.
    return true;
  }
  size_t at = close + 1;
  while (at < line.size() && line[at] == ' ') ++at;
  if (at == line.size()) {
    *problem = "the title has no file name after it";
    return true;
  }
  if (EndsName(static_cast<unsigned char>(line[at]))) {
    *problem = "the file name starts with a control character";
    return true;
  }
  size_t end = at + 1;
  while (end < line.size() && !EndsName(static_cast<unsigned char>(line[end]))) ++end;
  std::string name = line.substr(at, end - at);
  entry->title = line.substr(open + 1, close - open - 1);
  entry->kind = kQuarterPicture;
  // Leading dots belong to the name, and the first dot after them cuts it: "A.8" gives "A", ".A.8"
  // gives ".A", and "..." has no such dot and stays a quarter picture. Whatever follows the dot,
  // its presence alone makes the kind full.
  const size_t dot = name.find(
      '.', name.find_first_not_of('.') == std::string::npos ? name.size() : name.find_first_not_of('.'));
  if (dot != std::string::npos) {
    entry->kind = kFullPicture;
    name.resize(dot);
  }
  entry->name = name;
  entry->line = line;
  // The entry is complete by now, so this line is both reported and kept.
  if (line.find('"', close + 1) != std::string::npos)
    *problem = "more than two quotes: the program takes the rest for another entry";
  return true;
}

}  // namespace

ListText ParseListText(const std::string& text) {
  ListText list;
  // A single CR LF anywhere sets the line end for the whole list, so a file with mixed ends is
  // written back with CR LF throughout.
  if (text.find("\r\n") != std::string::npos) list.lineEnd = "\r\n";
  size_t at = 0;
  // A final line end adds no empty line: "a\n" and "a" both give one line, and ListTextBytes ends
  // both with a line end.
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    list.lines.push_back(line);
    at = end + 1;
  }
  size_t first = 0;
  // The archive line stays in `lines` as well, so entryLine and the reported numbers count from
  // the top of the file.
  if (!text.empty() && text[0] == '-' && !list.lines.empty()) {
    list.archive = list.lines[0].substr(1);
    first = 1;
  }
  for (size_t i = first; i < list.lines.size(); ++i) {
    ListEntry entry;
    std::string problem;
    if (!ParseEntry(list.lines[i], &entry, &problem)) continue;
    if (!problem.empty()) list.problems.push_back("line " + std::to_string(i + 1) + ": " + problem);
    if (entry.name.empty()) continue;
    list.entries.push_back(entry);
    list.entryLine.push_back(i);
  }
  return list;
}

std::string ListTextBytes(const ListText& list) {
  std::string text;
  // A first line starting with '-' names an archive: an edit that brought
  // one to the top keeps an empty line above it.
  if (list.archive.empty() && !list.lines.empty() && !list.lines[0].empty() && list.lines[0][0] == '-')
    text = list.lineEnd;
  for (const std::string& line : list.lines) text += line + list.lineEnd;
  return text;
}

// The ".8" is what makes ParseEntry read the line back as a full picture.
std::string EntryLine(const std::string& title, const std::string& name, PictureKind kind) {
  return "\"" + title + "\" " + name + (kind == kFullPicture ? ".8" : "");
}

void RemoveListEntry(ListText* list, size_t i) {
  const size_t line = list->entryLine[i];
  list->lines.erase(list->lines.begin() + std::ptrdiff_t(line));
  list->entries.erase(list->entries.begin() + std::ptrdiff_t(i));
  list->entryLine.erase(list->entryLine.begin() + std::ptrdiff_t(i));
  for (size_t& l : list->entryLine)
    if (l > line) --l;
}

void MoveListEntry(ListText* list, size_t from, size_t to) {
  ListEntry moved = list->entries[from];
  list->entries.erase(list->entries.begin() + std::ptrdiff_t(from));
  list->entries.insert(list->entries.begin() + std::ptrdiff_t(to), moved);
  for (size_t i = 0; i < list->entries.size(); ++i) list->lines[list->entryLine[i]] = list->entries[i].line;
}

void RetitleListEntry(ListText* list, size_t i, const std::string& title) {
  ListEntry& e = list->entries[i];
  e.title = title;
  // Only what stands between the quotes changes: the name and anything
  // around it stay as the program reads them.
  const size_t open = e.line.find('"');
  // Both quotes exist, because ParseListText keeps no entry without them and EntryLine writes
  // them.
  e.line.replace(open + 1, e.line.find('"', open + 1) - open - 1, title);
  list->lines[list->entryLine[i]] = e.line;
}

void AppendListEntry(ListText* list, const std::string& title, const std::string& name, PictureKind kind) {
  ListEntry e;
  e.title = title;
  e.name = name;
  e.kind = kind;
  e.line = EntryLine(title, name, kind);
  // After the last entry, so that comments at the end stay at the end.
  const size_t line = list->entryLine.empty() ? list->lines.size() : list->entryLine.back() + 1;
  list->lines.insert(list->lines.begin() + std::ptrdiff_t(line), e.line);
  for (size_t& l : list->entryLine)
    if (l >= line) ++l;
  list->entries.push_back(e);
  list->entryLine.push_back(line);
}
