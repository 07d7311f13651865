// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture list (kidsbook.txt) as an editor sees it: its lines kept as
// they are, the entries found in them, and what the program would read
// otherwise than the author meant.
#include <string>
#include <vector>

#include "picture/packed_picture.h"

struct ListEntry {
  std::string title;  // as between the quotes; a '\' breaks it in two lines
  std::string name;   // the file name without extension
  PictureKind kind = kQuarterPicture;
  std::string line;  // the entry's line as it stands in the file
};

struct ListText {
  std::string archive;             // from a first line "-NAME", or empty
  std::vector<std::string> lines;  // every line, without its line end
  std::vector<ListEntry> entries;
  std::vector<size_t> entryLine;  // the line of each entry
  std::string lineEnd = "\n";     // CR LF when the file uses it
  // "line N: ..." for lines the program reads otherwise than they look.
  std::vector<std::string> problems;
};

ListText ParseListText(const std::string& text);
std::string ListTextBytes(const ListText& list);
// `"Title" NAME.8` or `"Title" NAME`.
std::string EntryLine(const std::string& title, const std::string& name, PictureKind kind);

// The list with entry i taken out, moved to position `to`, or retitled;
// each entry keeps its own line, comments stay where they stand.
void RemoveListEntry(ListText* list, size_t i);
void MoveListEntry(ListText* list, size_t from, size_t to);
void RetitleListEntry(ListText* list, size_t i, const std::string& title);
void AppendListEntry(ListText* list, const std::string& title, const std::string& name, PictureKind kind);
