// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/shipped_pictures.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>

#include "bookmaker/book_edit.h"
#include "bookmaker/book_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Names are compared and recorded in capitals, so that letter case never makes two pictures of
// one.
std::string Upper(std::string name) {
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Cuts at the first dot, so "A.B.C" gives "A"; a name without a dot is returned whole.
std::string Stem(const std::string& file) { return file.substr(0, file.find('.')); }

// The file of `directory` whose name is `name` in any letter case, or empty.
std::string FileCaseless(const std::string& directory, const std::string& name) {
  // Returns the directory's own spelling, which the caller needs to name the file on a system that
  // tells letter cases apart.
  for (const std::string& f : FilesIn(directory))
    if (strcasecmp(f.c_str(), name.c_str()) == 0) return f;
  return "";
}

// The demonstration of the entry `name` (demo/NAME.*), or empty.
std::string DemoOf(const std::string& book, const std::string& name) {
  for (const std::string& f : FilesIn(book + "/demo"))
    if (strcasecmp(Stem(f).c_str(), name.c_str()) == 0) return f;
  return "";
}

// Reads the names back in capitals, one a line. `present` is false both when there is no record
// and when it cannot be read or passes the limit of 1 MiB; the merge then goes by the copy's list.
std::set<std::string> ReadRecord(const std::string& copy, bool* present) {
  std::set<std::string> seen;
  Bytes bytes;
  std::string error;
  *present = BookPathExists(copy + "/" + kShippedRecordFile) &&
             ReadWholeBookFile(copy + "/" + kShippedRecordFile, &bytes, &error, 1 << 20);
  std::string line;
  for (const uint8_t b : bytes) {
    // Either character ends a line; the empty line between CR and LF is dropped.
    if (b == '\n' || b == '\r') {
      if (!line.empty()) seen.insert(Upper(line));
      line.clear();
    } else {
      line += char(b);
    }
  }
  if (!line.empty()) seen.insert(Upper(line));
  return seen;
}

std::string RecordText(const std::set<std::string>& seen) {
  std::string text;
  for (const std::string& name : seen) text += name + "\n";
  return text;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

}  // namespace

// Writes the whole record anew from the shipped list, without reading one that is already there.
bool RecordShippedPictures(const std::string& copy, const std::string& shipped, std::string* error) {
  Book book;
  if (!OpenBook(shipped, &book, error)) return false;
  std::set<std::string> seen;
  for (const ListEntry& e : book.list.entries) seen.insert(Upper(e.name));
  BookChange change;
  change.Write(copy + "/" + kShippedRecordFile, RecordText(seen));
  return change.Commit(error);
}

// Works in three stages: pick the shipped entries that are new to the copy, gather their files,
// the record and the list in one BookChange, then make missing folders and commit. The returns
// before the folders are made come before any Commit.
bool MergeShippedPictures(const std::string& copy, const std::string& shipped, ShippedMerge* merge,
                          std::string* error) {
  *merge = ShippedMerge();
  Book from;
  Book to;
  if (!OpenBook(shipped, &from, error) || !OpenBook(copy, &to, error)) return false;
  bool recorded = false;
  std::set<std::string> seen = ReadRecord(copy, &recorded);
  std::set<std::string> held;
  for (const ListEntry& e : to.list.entries) held.insert(Upper(e.name));
  // A copy made before the record: what it holds is what it has seen.
  const std::set<std::string> before = seen;
  std::vector<size_t> fresh;
  for (size_t i = 0; i < from.list.entries.size(); ++i) {
    const std::string name = Upper(from.list.entries[i].name);
    // A picture the copy holds is marked as seen, so that it stays away if the user takes it out
    // later.
    if (held.count(name)) {
      seen.insert(name);
      continue;
    }
    // Recorded but no longer in the list: the user took it out.
    if (recorded && seen.count(name)) continue;
    // The shipped list may name a picture twice, perhaps in other letter case; the first entry
    // counts.
    if (std::any_of(fresh.begin(), fresh.end(),
                    [&](size_t j) { return Upper(from.list.entries[j].name) == name; }))
      continue;
    fresh.push_back(i);
  }

  std::vector<std::string> names;
  names.reserve(fresh.size());
  for (const size_t i : fresh) names.push_back(from.list.entries[i].name);
  BookChange change;
  std::set<std::string> folders;
  if (!fresh.empty()) {
    const std::string what = fresh.size() == 1 ? "the new picture " : "the new pictures ";
    // Refused pictures are not put into `seen`, so the next start tries them again. Clearing
    // `fresh` skips the loop below, but the record can still be written for the pictures held.
    if (!to.list.archive.empty()) {
      merge->note = what + NameList(names) + " of the default book were not added: " + copy +
                    " keeps its pictures in the archive " + to.list.archive;
      fresh.clear();
    } else if (fresh.size() > BookRoom(to)) {
      merge->note = what + NameList(names) + " of the default book were not added: your book " + copy +
                    " has " + std::to_string(to.list.entries.size()) + " pictures and room for " +
                    std::to_string(BookRoom(to)) +
                    "; take out pictures you no longer want and they come at the next start";
      fresh.clear();
    }
  }
  for (const size_t i : fresh) {
    const ListEntry& e = from.list.entries[i];
    Bytes picture;
    std::string where;
    if (!ReadEntryPicture(from, i, &picture, &where, error)) return false;
    const std::string pictureName = e.name + kPictureGeometry[e.kind].extension;
    // A file of the user's under the same name is never written over.
    std::vector<std::string> targets = {"pictures/" + pictureName};
    Bytes description;
    const bool hasDescription = ReadEntryDescription(from, i, &description);
    if (hasDescription) targets.push_back("desc/" + e.name + ".dsc");
    const std::string demo = DemoOf(shipped, e.name);
    if (!demo.empty()) targets.push_back("demo/" + demo);
    // Every target is looked up before this picture's files are gathered. Letter case is ignored:
    // a "bear.4PA" in the folder stops "BEAR.4pa", even when the copy's list does not name it.
    for (const std::string& t : targets) {
      const size_t slash = t.find('/');
      const std::string found = FileCaseless(copy + "/" + t.substr(0, slash), t.substr(slash + 1));
      if (!found.empty()) {
        *error = "the default book's new picture " + e.name + " was not added: " + copy + "/" +
                 t.substr(0, slash + 1) + found + " is already there";
        return false;
      }
    }
    for (const std::string& t : targets) folders.insert(t.substr(0, t.find('/')));
    change.Write(copy + "/pictures/" + pictureName, std::move(picture));
    if (hasDescription) change.Write(copy + "/desc/" + e.name + ".dsc", std::move(description));
    if (!demo.empty()) {
      Bytes bytes;
      if (!ReadWholeBookFile(shipped + "/demo/" + demo, &bytes, error)) return false;
      change.Write(copy + "/demo/" + demo, std::move(bytes));
    }
    // Changes only the list in memory; the list file is written from it below.
    AppendListEntry(&to.list, e.title, e.name, e.kind);
    seen.insert(Upper(e.name));
    merge->added.push_back(e.name);
  }
  // Without a record the function goes on even when nothing was added, so that the copy has one
  // from now on.
  if (seen == before && recorded && merge->added.empty()) return true;
  change.Write(copy + "/" + kShippedRecordFile, RecordText(seen));
  if (!merge->added.empty()) {
    // Keeps the spelling of the list file that is there; otherwise a second list could appear
    // beside it on a system that tells letter cases apart.
    const std::string listName = FileCaseless(copy, kBookListFile);
    change.Write(copy + "/" + (listName.empty() ? std::string(kBookListFile) : listName),
                 ListTextBytes(to.list));
  }
  // The copy may lack a folder the new files go to; made here, gone on
  // failure.
  std::vector<std::string> made;
  // Folders must exist before the commit that puts files in them. `made` holds only those created
  // here, so undoing leaves the user's own folders alone.
  for (const std::string& sub : folders) {
    const std::string dir = copy + "/" + sub;
    if (IsDirectory(dir)) continue;
    if (::mkdir(dir.c_str(), 0755) != 0) {
      *error = "cannot make " + dir + ": " + std::strerror(errno);
      for (const std::string& d : made) ::rmdir(d.c_str());
      merge->added.clear();
      return false;
    }
    made.push_back(dir);
  }
  // The folders made above go again, and `added` is emptied so that the caller does not report
  // pictures that never arrived. rmdir removes only empty folders.
  if (!change.Commit(error)) {
    for (const std::string& d : made) ::rmdir(d.c_str());
    merge->added.clear();
    return false;
  }
  // Set only after the commit, so the note never announces a picture too early; a note on refused
  // pictures stays, since `added` is empty then.
  if (!merge->added.empty())
    merge->note = "added the default book's new " +
                  std::string(merge->added.size() == 1 ? "picture " : "pictures ") + NameList(merge->added) +
                  " at the end of your book " + copy;
  return true;
}
