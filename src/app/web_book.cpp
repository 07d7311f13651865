// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web_book.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "bookmaker/book_edit.h"
#include "bookmaker/book_files.h"
#include "bookmaker/picture_making.h"
#include "picture/packed_picture.h"
#include "resources/archive_format.h"
#include "resources/picture_catalog.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Set through SetWebBook; empty means that no book is open. No Book object is kept between calls:
// the functions below open the book afresh from this directory, so they see what the last change
// left on disk.
std::string bookDirectory;
MadePicture madePicture;
// Says whether madePicture may be used. WebMakePicture clears it first and sets it at its very
// end, so a failed attempt also drops the picture made before. WebAddPicture clears it after
// success, which keeps one picture from being added twice; after a failed add the picture stays
// for another try.
bool pictureMade = false;

// No book the page takes in is larger than this (a book of 40 pictures with
// their descriptions is well under 3 MiB).
constexpr size_t kMaxImportBytes = 16u << 20;

std::string Lower(std::string s) {
  // The cast matters: tolower on a negative char is undefined, and bytes above 127 are negative
  // where char is signed.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool OpenTheBook(Book* book, std::string* error) {
  if (bookDirectory.empty()) return *error = "no book is open", false;
  return OpenBook(bookDirectory, book, error);
}

// A record that cannot be read counts as an empty one, so a book to which the page has added
// nothing needs no such file. Lines that are no book name are dropped.
std::vector<std::string> ReadRecord(const std::string& directory) {
  std::vector<std::string> names;
  Bytes bytes;
  std::string ignored;
  if (!ReadWholeBookFile(directory + "/" + kAddedRecordFile, &bytes, &ignored, 64 * 1024)) return names;
  std::string line;
  for (uint8_t b : bytes) {
    // Either character ends a name. With "CAT\r\nDOG" the '\r' stores CAT, the '\n' meets an empty
    // line that IsBookName refuses, and DOG is left for the check after the loop.
    if (b == '\n' || b == '\r') {
      if (IsBookName(line)) names.push_back(line);
      line.clear();
    } else {
      line += char(b);
    }
  }
  // The last name may lack its line end.
  if (IsBookName(line)) names.push_back(line);
  return names;
}

// The inverse of ReadRecord. No names give an empty text, by which WebExportBook knows to leave
// the record out.
std::string RecordText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += n + "\n";
  return text;
}

bool InRecord(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return Lower(n) == Lower(name); });
}

// Where an archive member goes in a book: descriptions in desc/, the list
// and the record at the top, pictures in pictures/.
std::string MemberPlace(const std::string& name) {
  // The lower-case copy serves for comparing; a picture or description keeps the letter case of
  // its member name. "Cat.8PA" goes to "pictures/Cat.8PA", while the list and the record always
  // get their lower-case names.
  const std::string lower = Lower(name);
  if (lower == kBookListFile || lower == kAddedRecordFile) return lower;
  const size_t dot = lower.rfind('.');
  // Only plain DOS names: "../" or a directory part would lead out of the book.
  if (dot == std::string::npos || !IsBookName(name.substr(0, dot))) return "";
  const std::string extension = lower.substr(dot + 1);
  if (extension == "dsc") return "desc/" + name;
  if (extension == "8pa" || extension == "4pa") return "pictures/" + name;
  return "";
}

// Removes a file or a whole directory tree. A path that is not there is no error, so it can be
// called before anything was made.
void RemoveQuietly(const std::string& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

}  // namespace

void SetWebBook(const std::string& directory) { bookDirectory = directory; }

int WebBookRoom() {
  Book book;
  std::string error;
  if (!OpenTheBook(&book, &error)) return -1;
  // A list written by hand may hold more than the program reads; 42 entries against a limit of 40
  // would give -2, which becomes 0 so as not to be taken for the -1 of an unreadable book.
  return std::max(0, kMaxPictures - int(book.list.entries.size()));
}

bool WebMakePicture(const uint8_t* rgba, int width, int height, std::string* error) {
  pictureMade = false;
  if (!rgba || width <= 0 || height <= 0) return *error = "the image is empty", false;
  PictureOptions options;
  // This fills madePicture even when the paper check below then refuses it; pictureMade is still
  // false at that point, so the preview and the add do not use it.
  if (!MakePictureFromRgba(rgba, width, height, options, &madePicture, error)) return false;
  // A page with no line on it (plain paper) gives nothing to colour between.
  if (std::find(madePicture.paper.begin(), madePicture.paper.end(), 0) == madePicture.paper.end())
    return *error = "the image shows no drawing, only paper", false;
  pictureMade = true;
  return true;
}

std::vector<uint8_t> WebPreview(int* width, int* height) {
  *width = *height = 0;
  // Without a picture the result is empty and both sizes are 0.
  if (!pictureMade) return {};
  return PreviewRgb(madePicture, width, height);
}

// Cleans the title, adds the picture through AddToBook, then writes the new name into the record.
// These are two separate commits, so a failure of the second has to undo the first.
bool WebAddPicture(const std::string& title, int* position, std::string* error) {
  if (!pictureMade) return *error = "no picture is made yet", false;
  std::string cleanTitle;
  // Control characters and double quotes are dropped, not replaced: a tab between "My" and "cat"
  // leaves "Mycat". The comparison is unsigned so that bytes above 127, as in UTF-8 letters, stay.
  // Spaces go at both ends but not inside.
  for (char c : title)
    if (static_cast<unsigned char>(c) >= ' ' && c != '"') cleanTitle += c;
  while (!cleanTitle.empty() && cleanTitle.back() == ' ') cleanTitle.pop_back();
  while (!cleanTitle.empty() && cleanTitle.front() == ' ') cleanTitle.erase(0, 1);
  if (cleanTitle.empty()) return *error = "the picture needs a title", false;
  Book book;
  if (!OpenTheBook(&book, error)) return false;
  NewPicture picture;
  picture.title = cleanTitle;
  picture.kind = madePicture.kind;
  picture.file = madePicture.file;
  std::vector<std::string> names;
  if (!AddToBook(&book, {picture}, &names, error)) return false;
  // The record names what the page may take out again; without it the new
  // picture could not be removed here, so the addition is taken back.
  std::vector<std::string> record = ReadRecord(book.directory);
  // One picture was passed to AddToBook, so names holds exactly its name.
  record.push_back(names.front());
  BookChange change;
  change.Write(book.directory + "/" + kAddedRecordFile, RecordText(record));
  if (!change.Commit(error)) {
    std::string ignored;
    // AddToBook has updated this Book and appended the entry, so the last index is the new
    // picture. Its own error goes to a separate string, to keep the reason the record could not be
    // written.
    RemoveFromBook(&book, book.list.entries.size() - 1, &ignored);
    return false;
  }
  *position = int(book.list.entries.size());
  pictureMade = false;
  return true;
}

std::string WebAddedPictures() {
  Book book;
  std::string error;
  if (!OpenTheBook(&book, &error)) return "";
  const std::vector<std::string> record = ReadRecord(book.directory);
  std::string lines;
  // Walking the list and not the record gives the list's order and skips recorded names whose
  // picture is gone.
  for (const ListEntry& e : book.list.entries)
    if (InRecord(record, e.name)) lines += e.name + "\t" + e.title + "\n";
  return lines;
}

bool WebRemovePicture(const std::string& name, std::string* error) {
  Book book;
  if (!OpenTheBook(&book, error)) return false;
  std::vector<std::string> record = ReadRecord(book.directory);
  // Pictures that came with the book are refused here: a name must stand in the record to be
  // removed.
  if (!InRecord(record, name)) return *error = name + " was not added on this page", false;
  size_t index = 0;
  if (!FindBookEntry(book, name, &index, error)) return false;
  if (!RemoveFromBook(&book, index, error)) return false;
  // A record that still names it does no harm: only names in the list count.
  record.erase(std::remove_if(record.begin(), record.end(),
                              [&](const std::string& n) { return Lower(n) == Lower(name); }),
               record.end());
  BookChange change;
  change.Write(book.directory + "/" + kAddedRecordFile, RecordText(record));
  std::string ignored;
  // The picture is already gone from the book, so a failure to rewrite the record is not reported
  // as a failure of the removal.
  change.Commit(&ignored);
  return true;
}

bool WebExportBook(std::vector<uint8_t>* archive, std::string* error) {
  Book book;
  if (!OpenTheBook(&book, error)) return false;
  std::vector<ArchiveInput> members;
  // Member names are compared without regard to case. Two entries that show the same picture thus
  // give one member.
  auto have = [&](const std::string& name) {
    return std::any_of(members.begin(), members.end(),
                       [&](const ArchiveInput& m) { return Lower(m.name) == Lower(name); });
  };
  // The list as it reads with its pictures beside it: an archive line of its
  // own would name a file the exported book does not carry.
  ListText list = book.list;
  if (!list.archive.empty()) {
    // The archive line is the first line of the list, where PackBookArchive inserts it. The change
    // is made to a copy; the stored book keeps its archive, and ReadEntryPicture below still reads
    // from it through book.
    list.lines.erase(list.lines.begin());
    list.archive.clear();
  }
  const std::string listText = ListTextBytes(list);
  members.push_back({kBookListFile, Bytes(listText.begin(), listText.end())});
  const std::string record = RecordText(ReadRecord(book.directory));
  // The record travels along, so that the pictures added by the page can still be taken out after
  // the book is imported again.
  if (!record.empty()) members.push_back({kAddedRecordFile, Bytes(record.begin(), record.end())});
  for (size_t i = 0; i < book.list.entries.size(); ++i) {
    const ListEntry& e = book.list.entries[i];
    const std::string pictureName = e.name + kPictureGeometry[e.kind].extension;
    if (have(pictureName)) continue;
    ArchiveInput picture{pictureName, {}};
    std::string where;
    // A picture that cannot be read ends the export, while a missing description is simply left
    // out.
    if (!ReadEntryPicture(book, i, &picture.data, &where, error)) return false;
    members.push_back(std::move(picture));
    ArchiveInput description{e.name + ".dsc", {}};
    if (!have(description.name) && ReadEntryDescription(book, i, &description.data))
      members.push_back(std::move(description));
  }
  return BuildArchive(members, archive, error);
}

// Checks the archive's directory, builds a full book in the staging directory, opens and checks
// that book, and swaps it in by two renames. Until the first rename the stored book is not
// touched.
bool WebImportBook(const std::vector<uint8_t>& archive, std::string* error) {
  if (bookDirectory.empty()) return *error = "no book is open", false;
  if (archive.empty()) return *error = "the file is empty", false;
  if (archive.size() > kMaxImportBytes) return *error = "the file is too large for a book", false;
  if (archive.size() < 2) return *error = "the file is no Tintamo book (a combined archive)", false;
  // The first two bytes give the directory's size, low byte first, and count themselves: 0x20 0x01
  // means 0x0120, or 288, so the directory is bytes 2 to 287 and the member data starts at 288.
  const size_t directoryBytes = size_t(archive[0] | archive[1] << 8);
  if (directoryBytes < 2 + 1 || directoryBytes > archive.size())
    return *error = "the file is no Tintamo book (a combined archive)", false;
  const std::vector<ArchiveMember> members = ListArchiveDirectory(archive.data() + 2, directoryBytes - 2);
  ArchiveMember listMember;
  if (!FindArchiveEntry(archive.data() + 2, directoryBytes - 2, kBookListFile, &listMember) ||
      members.empty())
    return *error = "the file is no Tintamo book: it holds no picture list (kidsbook.txt)", false;

  // The new book is made whole beside the old one, checked, and only then
  // put in its place; the old one stays as the backup.
  const std::string staging = bookDirectory + ".import";
  const std::string backup = bookDirectory + ".backup";
  // An import that was broken off may have left this directory, and MakeNewBook refuses one that
  // is not empty.
  RemoveQuietly(staging);
  auto fail = [&](const std::string& why) {
    RemoveQuietly(staging);
    *error = why;
    return false;
  };
  // The settings, title pages and printers stay those of the book replaced.
  if (!MakeNewBook(staging, bookDirectory, error)) return fail(*error);
  BookChange change;
  std::vector<std::string> placed;
  std::string listPath;
  for (const ArchiveMember& m : members) {
    // Offsets count from the end of the directory. The sum is made in 64 bits so that it does not
    // wrap where size_t has 32. The subtraction cannot go below zero, as directoryBytes was
    // checked against the size above.
    if (m.offset + uint64_t(m.length) > archive.size() - directoryBytes)
      return fail("the book file is cut short (" + m.name + " ends past its end)");
    const std::string place = MemberPlace(m.name);
    // Of several members with the same name, in whatever case, the first is taken.
    if (place.empty() || InRecord(placed, m.name)) continue;  // what the program never reads
    placed.push_back(m.name);
    const auto* from = archive.data() + directoryBytes + m.offset;
    const std::string path = staging + "/" + place;
    // The list is written after the loop, from the member FindArchiveEntry gave; by then the loop
    // has held the members against the archive's end.
    if (place == kBookListFile) {
      listPath = path;
      continue;
    }
    change.Write(path, Bytes(from, from + m.length));
  }
  const auto* listFrom = archive.data() + directoryBytes + listMember.offset;
  if (listPath.empty()) listPath = staging + "/" + kBookListFile;
  change.Write(listPath, Bytes(listFrom, listFrom + listMember.length));
  if (!change.Commit(error)) return fail(*error);

  Book book;
  // The staged files are opened like any stored book, so the checks below see what later calls
  // would read.
  if (!OpenBook(staging, &book, error)) return fail(*error);
  if (!book.list.archive.empty())
    return fail("the book's list names an archive (" + book.list.archive + ") the file does not carry");
  if (book.list.entries.empty()) return fail("the book holds no pictures");
  if (book.list.entries.size() > size_t(kMaxPictures))
    return fail("the book holds " + std::to_string(book.list.entries.size()) + " pictures; at most " +
                std::to_string(kMaxPictures) + " are read");
  const std::vector<std::string> problems = BookTextProblems(book);
  // One line is all the page shows, so the first problem stands for the rest.
  if (!problems.empty()) return fail("the book's list: " + problems.front());
  for (size_t i = 0; i < book.list.entries.size(); ++i) {
    Bytes bytes;
    std::string where;
    if (!ReadEntryPicture(book, i, &bytes, &where, error))
      return fail("the book lacks the picture of \"" + book.list.entries[i].title + "\": " + *error);
    if (bytes.size() < 16) return fail("the picture " + where + " is cut short");
  }

  std::error_code failed;
  // The older backup must go first, because a directory cannot be renamed onto one that is not
  // empty. Thus one earlier book is kept, not a series.
  RemoveQuietly(backup);
  fs::rename(bookDirectory, backup, failed);
  if (failed) return fail("the book could not be put aside: " + failed.message());
  fs::rename(staging, bookDirectory, failed);
  if (failed) {
    std::error_code ignored;
    // Between the two renames there is no book at bookDirectory; if the second fails, the old one
    // is moved back before the error is reported.
    fs::rename(backup, bookDirectory, ignored);
    return fail("the new book could not be put in place: " + failed.message());
  }
  return true;
}
