// tintamo-tool book check: every entry's picture there and passing the strict
// picture check, the list as the program reads it, titles and descriptions
// that fit their places.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "book_tool.h"
#include "bookmaker/book_edit.h"
#include "picture/packed_format.h"
#include "picture_tool.h"

namespace {

void Replace(std::string* text, const std::string& from, const std::string& to) {
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

}  // namespace

bool PassesStrictCheck(const std::vector<uint8_t>& bytes, PictureKind kind, const std::string& shown,
                       std::string* report) {
  std::string path = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
  path += std::string("/tintamo-check-XXXXXX") + kPictureGeometry[kind].extension;
  const int fd = ::mkstemps(path.data(), 4);
  FILE* capture = std::tmpfile();
  if (fd < 0 || !capture) {
    if (fd >= 0) ::close(fd);
    if (capture) std::fclose(capture);
    *report = "cannot make a temporary file to check the picture in";
    return false;
  }
  const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  ::close(fd);
  // The check prints its report; it is taken from standard output here.
  std::fflush(stdout);
  const int savedOut = ::dup(STDOUT_FILENO);
  ::dup2(::fileno(capture), STDOUT_FILENO);
  const int status = written ? RunPictureCheck({path, "--strict"}) : 1;
  std::fflush(stdout);
  ::dup2(savedOut, STDOUT_FILENO);
  ::close(savedOut);
  ::unlink(path.c_str());
  report->clear();
  std::rewind(capture);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, capture)) > 0) report->append(buffer, n);
  std::fclose(capture);
  Replace(report, path, shown);
  return status == 0;
}

int RunBookCheck(const std::vector<std::string>& args) {
  bool verbose = false;
  std::string directory;
  for (const std::string& a : args) {
    if (a == "--verbose") {
      verbose = true;
    } else if (directory.empty() && !a.empty() && a[0] != '-') {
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
  std::vector<std::string> problems = BookTextProblems(book);
  for (size_t i = 0; i < book.list.entries.size(); ++i) {
    const ListEntry& e = book.list.entries[i];
    std::vector<uint8_t> bytes;
    std::string where, report;
    if (!ReadEntryPicture(book, i, &bytes, &where, &error)) {
      problems.push_back(std::to_string(i + 1) + ". " + e.name + ": " + error);
      continue;
    }
    const bool passes = PassesStrictCheck(bytes, e.kind, where, &report);
    if (!passes) {
      problems.push_back(std::to_string(i + 1) + ". " + e.name + ": fails picture check --strict");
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
