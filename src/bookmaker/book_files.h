// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a book changed as one: every new file is written beside its
// place and synced, then all are renamed into place, the picture list last.
// A failure at any step (a full disk, a write-protected book) puts back
// what was there and removes what was written, so the book stays as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A file read whole; one larger than `maxBytes` is refused before it is read.
bool ReadWholeBookFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                       size_t maxBytes = SIZE_MAX);
bool BookPathExists(const std::string& path);
bool IsDirectory(const std::string& path);
// The plain files of a directory, sorted by name; empty when it is not there.
std::vector<std::string> FilesIn(const std::string& directory);

class BookChange {
 public:
  // The file at `path` to hold `bytes` after Commit. Files are put in place
  // in the order they were given, so give the picture list last.
  void Write(const std::string& path, std::vector<uint8_t> bytes);
  void Write(const std::string& path, const std::string& text);
  // A file taken away once everything else is in place (it may be missing).
  void Remove(const std::string& path);
  // Makes the change, or none of it; `error` is one line naming the file.
  bool Commit(std::string* error);

 private:
  struct Staged {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  std::vector<Staged> writes_;
  std::vector<std::string> removals_;
};

// For tests: the book's storage as a full disk (writes that would take more
// than `freeBytes` in all fail) or failing at its `failAtStep`th operation
// (open, write, sync, link, rename or remove, counted from 0). -1 for none.
struct BookFileFaults {
  long long freeBytes = -1;
  long long failAtStep = -1;
};
void SetBookFileFaults(const BookFileFaults& faults);
