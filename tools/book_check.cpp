// SPDX-License-Identifier: GPL-3.0-or-later
// tintamo-tool book check: every entry's picture there and passing the strict
// picture check, the list as the program reads it, titles and descriptions
// that fit their places.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "book_tool.h"
#include "bookmaker/book_edit.h"
#include "picture/packed_format.h"
#include "picture_tool.h"

namespace {

// The speck limit of `picture check`.
constexpr int kSpeckPixels = 12;

}  // namespace

// True when CheckPicture returns 0 in strict mode. *report is filled on success too, so the caller
// can choose to show it.
bool PassesStrictCheck(const std::vector<uint8_t>& bytes, PictureKind kind, const std::string& shown,
                       std::string* report) {
  // Sizes from 2 to 65535 bytes go on to the check; 65536 is already refused.
  if (bytes.size() < 2 || bytes.size() > 0xFFFF) {
    *report = shown + ": " + (bytes.size() < 2 ? "shorter than its table offset" : "64 KiB or more") +
              ", which the program cannot load\n";
    return false;
  }
  PictureFile picture;
  picture.kind = kind;
  picture.bytes = bytes;
  // The report is kept in memory: the check needs no room on any disk.
  char* text = nullptr;
  size_t length = 0;
  FILE* out = ::open_memstream(&text, &length);
  if (!out) {
    *report = "no memory for the picture check\n";
    return false;
  }
  const int status = CheckPicture(picture, shown, true, kSpeckPixels, out);
  // open_memstream guarantees text and length only after a flush or close, so the stream is closed
  // before the report is copied. The buffer is malloc'd and belongs to this function, hence the
  // free.
  std::fclose(out);
  report->assign(text, length);
  std::free(text);
  return status == 0;
}

int RunBookCheck(const std::vector<std::string>& args) {
  bool verbose = false;
  std::string directory;
  for (const std::string& a : args) {
    if (a == "--verbose") {
      verbose = true;
    } else if (directory.empty() && !a.empty() && a[0] != '-') {
      // Only the first plain argument is taken as the directory; a second one, an empty one or an
      // unknown option ends in the usage message.
      directory = a;
    } else {
      std::fprintf(stderr, "Usage: tintamo-tool book check DIR [--verbose]\n");
      return 2;
    }
  }
  if (directory.empty()) {
    std::fprintf(stderr, "Usage: tintamo-tool book check DIR [--verbose]\n");
    return 2;
  }
  Book book;
  std::string error;
  if (!OpenBook(directory, &book, &error)) {
    std::fprintf(stderr, "tintamo-tool book check: %s\n", error.c_str());
    return 1;
  }
  // Text problems come first and picture problems are added to the same list, so one run reports
  // them all at the end.
  std::vector<std::string> problems = BookTextProblems(book);
  for (size_t i = 0; i < book.list.entries.size(); ++i) {
    const ListEntry& e = book.list.entries[i];
    std::vector<uint8_t> bytes;
    std::string where, report;
    // An unreadable picture is recorded and the loop goes on. Entries are numbered from 1 in the
    // messages.
    if (!ReadEntryPicture(book, i, &bytes, &where, &error)) {
      problems.push_back(std::to_string(i + 1) + ". " + e.name + ": " + error);
      continue;
    }
    const bool passes = PassesStrictCheck(bytes, e.kind, where, &report);
    if (!passes) {
      problems.push_back(std::to_string(i + 1) + ". " + e.name + ": fails picture check --strict");
      // Printed at once, ahead of the summary; reports of passing pictures appear only with
      // --verbose.
      std::fputs(report.c_str(), stdout);
    } else if (verbose) {
      std::fputs(report.c_str(), stdout);
    }
  }
  for (const std::string& p : problems) std::printf("%s: %s\n", directory.c_str(), p.c_str());
  std::printf("%s: %zu pictures, %zu problem%s\n", directory.c_str(), book.list.entries.size(),
              problems.size(), problems.size() == 1 ? "" : "s");
  return problems.empty() ? 0 : 1;
}
