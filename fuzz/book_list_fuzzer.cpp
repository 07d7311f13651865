// SPDX-License-Identifier: GPL-3.0-or-later
// The picture list as the book commands edit it: parsed, written back,
// an entry moved, retitled and removed, each result read again to the
// entries it should hold; and the same bytes measured as a description
// page with the book's font.
#include <cstdlib>
#include <string>
#include <vector>

#include "bookmaker/list_text.h"
#include "bookmaker/text_fit.h"
#include "graphics/font_file.h"
#include "support/fuzz_pc.h"

namespace {

FontGlyphs font;

bool SameEntries(const std::vector<ListEntry>& a, const std::vector<ListEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].title != b[i].title || a[i].name != b[i].name || a[i].kind != b[i].kind) return false;
  return true;
}

// The list written out reads back to the same entries, or the edit lost one.
void ExpectReadsBack(const ListText& list) {
  if (!SameEntries(ParseListText(ListTextBytes(list)).entries, list.entries)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string bytes = BuiltBookFile("zelvan7.fnt");
  std::string error;
  if (!DecodeScreenFont(std::vector<uint8_t>(bytes.begin(), bytes.end()), &font, &error)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ListText list = ParseListText(text);
  ExpectReadsBack(list);
  if (!list.entries.empty()) {
    const size_t last = list.entries.size() - 1;
    MoveListEntry(&list, 0, last);
    ExpectReadsBack(list);
    // A title the editor accepts keeps every entry as it is otherwise.
    if (TitleProblem("New\\Title", font.advance).empty()) {
      RetitleListEntry(&list, last, "New\\Title");
      ExpectReadsBack(list);
    }
    RemoveListEntry(&list, 0);
    ExpectReadsBack(list);
  }
  AppendListEntry(&list, "Added", "ADDED", kFullPicture);
  ExpectReadsBack(list);
  for (const ListEntry& e : list.entries) TitleProblem(e.title, font.advance);
  DescriptionProblem(std::vector<uint8_t>(data, data + size), font.advance);
  return 0;
}
