// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/book_edit.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "bookmaker/book_files.h"
#include "bookmaker/text_fit.h"
#include "graphics/font_file.h"
#include "picture/packed_format.h"
#include "resources/archive_format.h"
#include "resources/picture_catalog.h"

namespace {

using Bytes = std::vector<uint8_t>;

// NameFromTitle compares names with std::find, which heeds case, so both sides pass through here
// first.
std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string In(const Book& book, const std::string& relative) { return book.directory + "/" + relative; }

// The file of `directory` named `name` in any letter case (the exact name
// first), as the program looks names up; empty when there is none.
std::string FindCaseless(const std::string& directory, const std::string& name) {
  const std::vector<std::string> files = FilesIn(directory);
  // Where a directory holds both "cat.dsc" and "CAT.DSC", the exact spelling wins; without an
  // exact match the first one in the order of FilesIn is taken.
  if (std::find(files.begin(), files.end(), name) != files.end()) return name;
  for (const std::string& f : files)
    if (SameName(f, name)) return f;
  return "";
}

// The list stores a name without extension; the kind of the picture decides which extension its
// file has.
std::string PictureFileName(const std::string& name, PictureKind kind) {
  return name + kPictureGeometry[kind].extension;
}

// Cuts at the first dot: "CAT.dsc" gives "CAT", and a name without a dot comes back whole.
std::string Stem(const std::string& file) {
  const size_t dot = file.find('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// An archive read whole into memory. The members' offsets count from dataStart, not from the start
// of the file: with dataStart 288, a member at offset 100 begins at byte 388.
struct ArchiveFile {
  Bytes bytes;
  std::vector<ArchiveMember> members;
  size_t dataStart = 0;
};

bool ReadArchive(const Book& book, ArchiveFile* archive, std::string* error) {
  const std::string found = FindCaseless(book.directory, book.list.archive);
  // When no file matches, the name from the list is used as it stands, so that the read fails with
  // an error naming the file that was expected.
  const std::string path = In(book, found.empty() ? book.list.archive : found);
  if (!ReadWholeBookFile(path, &archive->bytes, error)) return false;
  const Bytes& b = archive->bytes;
  // The size is stored low byte first and includes its own two bytes, hence the minimum of 2 and
  // the shift by 2 below. A file shorter than that gives 0 and is refused by the same check.
  const size_t directorySize = b.size() >= 2 ? size_t(b[0] | b[1] << 8) : 0;
  if (directorySize < 2 || directorySize > b.size()) {
    *error = path + ": not a combined archive (its directory runs past its end)";
    return false;
  }
  archive->members = ListArchiveDirectory(b.data() + 2, directorySize - 2);
  archive->dataStart = directorySize;
  return true;
}

// Gives false both for a name that is not there and for a member that runs past the end of the
// file; the callers word their own message. The first member of that name decides.
bool MemberData(const ArchiveFile& archive, const std::string& name, Bytes* data) {
  for (const ArchiveMember& m : archive.members) {
    if (!SameName(m.name, name)) continue;
    const size_t start = archive.dataStart + m.offset;
    if (start + m.length > archive.bytes.size()) return false;
    data->assign(archive.bytes.begin() + std::ptrdiff_t(start),
                 archive.bytes.begin() + std::ptrdiff_t(start + m.length));
    return true;
  }
  return false;
}

// The DOS file-name characters besides letters and digits.
bool IsNameCharacter(char c) {
  // The dot, the slashes and the space are not among them, so a name made of these characters has
  // no extension and no directory part.
  return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_-!#$%&'()@^`{}~", c) != nullptr;
}

// AddToBook and RemoveFromBook work on loose picture files, so they ask this first. Moving and
// retitling change nothing but the list and do without it.
bool WritableList(const Book& book, std::string* error) {
  if (book.list.archive.empty()) return true;
  *error = "the pictures of " + book.directory + " are in the archive " + book.list.archive +
           "; take them out first (tintamo-tool book archive " + book.directory + " --unpack)";
  return false;
}

// Titles are measured with the widths in book.advance, which OpenBook fills from the book's font;
// without that font a new title cannot be judged and is refused.
bool CheckTitle(const Book& book, const std::string& title, std::string* error) {
  if (!book.hasFont) {
    *error = book.directory + " has no font " + kBookFontFile + " to measure the title with";
    return false;
  }
  const std::string problem = TitleProblem(title, book.advance);
  if (problem.empty()) return true;
  *error = "title \"" + title + "\": " + problem;
  return false;
}

}  // namespace

bool IsBookName(const std::string& name) {
  // One to eight characters and no extension: "CAT" passes, "CAT.8PA" fails on its dot and
  // "WATERFALL" on its ninth character.
  return !name.empty() && name.size() <= 8 && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

// Makes a book without pictures from the top-level files of defaultBook, with an empty list and
// three empty folders. The files are all read before the first folder is made, so an unreadable
// one leaves nothing behind. The directory may exist if it is empty.
bool MakeNewBook(const std::string& directory, const std::string& defaultBook, std::string* error) {
  const bool existed = IsDirectory(directory);
  if (existed) {
    const std::vector<std::string> there = FilesIn(directory);
    bool empty = there.empty();
    // A folder of one of these names counts as content even when there is nothing in it, since the
    // mkdir calls below would fail on it.
    for (const char* sub : {"pictures", "desc", "demo"})
      if (BookPathExists(directory + "/" + sub)) empty = false;
    if (!empty) {
      *error = directory + " is there already and not empty";
      return false;
    }
  } else if (BookPathExists(directory)) {
    *error = directory + " is there already and not a directory";
    return false;
  }
  BookChange change;
  for (const std::string& f : FilesIn(defaultBook)) {
    // The list is left out because a fresh one is written below. Hidden files and names containing
    // ".tmp" are not carried over either.
    if (SameName(f, kBookListFile) || f[0] == '.' || f.find(".tmp") != std::string::npos) continue;
    Bytes bytes;
    if (!ReadWholeBookFile(defaultBook + "/" + f, &bytes, error)) return false;
    change.Write(directory + "/" + f, std::move(bytes));
  }
  if (!BookPathExists(defaultBook + "/" + kBookFontFile)) {
    *error = "the default book " + defaultBook + " has no font " + kBookFontFile;
    return false;
  }
  change.Write(directory + "/" + kBookListFile,
               std::string("The pictures of this book, one a line: 'tintamo-tool book add' writes them.\n"));
  std::vector<std::string> made;
  // Goes backwards because rmdir takes only empty directories: the subfolders must go before the
  // book's own directory.
  auto undo = [&] {
    for (auto d = made.rbegin(); d != made.rend(); ++d) ::rmdir(d->c_str());
  };
  for (const std::string& d :
       {directory, directory + "/pictures", directory + "/desc", directory + "/demo"}) {
    // A directory that was there before does not enter made, so undo leaves it standing.
    if (d == directory && existed) continue;
    if (::mkdir(d.c_str(), 0755) != 0) {
      *error = "cannot make " + d + ": " + std::strerror(errno);
      // The message is built before this call, as rmdir may change errno.
      undo();
      return false;
    }
    made.push_back(d);
  }
  // The folders have to exist before the files are written into the book.
  if (!change.Commit(error)) {
    undo();
    return false;
  }
  return true;
}

// Needs the list but not the font: without a readable font the book still opens with hasFont
// false, and CheckTitle and BookTextProblems report it. On failure *book has already been reset,
// so its former content is lost. The pictures are not looked at here.
bool OpenBook(const std::string& directory, Book* book, std::string* error) {
  *book = Book();
  book->directory = directory;
  const std::string listName = FindCaseless(directory, kBookListFile);
  Bytes text;
  if (listName.empty()) {
    *error = directory + " is no book: it has no " + kBookListFile;
    return false;
  }
  if (!ReadWholeBookFile(directory + "/" + listName, &text, error)) return false;
  book->list = ParseListText(std::string(text.begin(), text.end()));
  Bytes font;
  std::string ignored;
  FontGlyphs glyphs;
  const std::string fontName = FindCaseless(directory, kBookFontFile);
  if (!fontName.empty() && ReadWholeBookFile(directory + "/" + fontName, &font, &ignored) &&
      DecodeScreenFont(font, &glyphs, &ignored)) {
    std::memcpy(book->advance, glyphs.advance, sizeof book->advance);
    book->hasFont = true;
  }
  return true;
}

// Builds a name from the letters and digits of the title, in capitals and cut to eight: "The Big
// Cat" gives THEBIGCA. A title without any gives PICTURE.
std::string NameFromTitle(const std::string& title, const Book& book) {
  std::string base;
  for (const char c : title)
    if (std::isalnum(static_cast<unsigned char>(c)) && base.size() < 8)
      base += char(std::toupper(static_cast<unsigned char>(c)));
  if (base.empty()) base = "PICTURE";
  // File names count as well as list entries. Otherwise a CAT.dsc left in desc would become the
  // description of a new picture named CAT, and a stray picture file could be overwritten.
  std::vector<std::string> taken;
  for (const ListEntry& e : book.list.entries) taken.push_back(Upper(e.name));
  for (const char* sub : {"pictures", "desc", "demo"})
    for (const std::string& f : FilesIn(In(book, sub))) taken.push_back(Upper(Stem(f)));
  ArchiveFile archive;
  std::string ignored;
  // An archive that cannot be read adds no names and is not reported here.
  if (!book.list.archive.empty() && ReadArchive(book, &archive, &ignored))
    for (const ArchiveMember& m : archive.members) taken.push_back(Upper(Stem(m.name)));
  auto free = [&](const std::string& n) { return std::find(taken.begin(), taken.end(), n) == taken.end(); };
  if (free(base)) return base;
  for (int n = 2;; ++n) {
    const std::string suffix = std::to_string(n);
    // The number replaces the end of the name where it would exceed eight characters: THEBIGCA
    // becomes THEBIGC2, and from 10 on THEBIG10. The short CAT becomes CAT2.
    const std::string name = base.substr(0, 8 - suffix.size()) + suffix;
    if (free(name)) return name;
  }
}

// Adds all the pictures or none. Files and list are gathered in one BookChange and in a copy of
// the book; *book takes over the copy after the commit. The names come back in the order of the
// pictures, and count only when the result is true.
bool AddToBook(Book* book, const std::vector<NewPicture>& pictures, std::vector<std::string>* names,
               std::string* error) {
  if (!WritableList(*book, error)) return false;
  if (book->list.entries.size() + pictures.size() > size_t(kMaxPictures)) {
    *error = "a book holds at most " + std::to_string(kMaxPictures) + " pictures; " + book->directory +
             " has " + std::to_string(book->list.entries.size());
    return false;
  }
  Book changed = *book;
  BookChange change;
  names->clear();
  for (const NewPicture& p : pictures) {
    if (!CheckTitle(changed, p.title, error)) return false;
    // The name is sought in the changed copy, which holds the entries appended so far: two
    // pictures titled "Cat" in one call become CAT and CAT2.
    const std::string name = NameFromTitle(p.title, changed);
    if (!p.description.empty()) {
      Bytes file;
      if (!DescriptionFileFromText(p.description, &file, error)) return false;
      const std::string problem = DescriptionProblem(file, changed.advance);
      if (!problem.empty()) {
        *error = "the description of \"" + p.title + "\": " + problem;
        return false;
      }
      change.Write(In(changed, "desc/" + name + ".dsc"), std::move(file));
    }
    change.Write(In(changed, "pictures/" + PictureFileName(name, p.kind)), p.file);
    // The next picture's name must differ from this one's.
    AppendListEntry(&changed.list, p.title, name, p.kind);
    names->push_back(name);
  }
  // Writing under the list's present spelling replaces that file, where the standard spelling
  // could put a second list beside it.
  const std::string listName = FindCaseless(book->directory, kBookListFile);
  change.Write(In(changed, listName), ListTextBytes(changed.list));
  // A book made by hand may lack the folders; made here, gone on failure.
  std::vector<std::string> made;
  for (const char* sub : {"pictures", "desc"}) {
    if (IsDirectory(In(changed, sub))) continue;
    if (::mkdir(In(changed, sub).c_str(), 0755) != 0) {
      *error = "cannot make " + In(changed, sub) + ": " + std::strerror(errno);
      for (const std::string& d : made) ::rmdir(d.c_str());
      return false;
    }
    made.push_back(In(changed, sub));
  }
  if (!change.Commit(error)) {
    // Only the folders made by this call are in made, and rmdir leaves any that is not empty.
    for (const std::string& d : made) ::rmdir(d.c_str());
    return false;
  }
  *book = changed;
  return true;
}

// Accepts a position counted from 1 or a name in any letter case, and gives an index counted from
// 0: "3" gives 2. A string of digits is always read as a position, not as a name.
bool FindBookEntry(const Book& book, const std::string& which, size_t* index, std::string* error) {
  const auto& entries = book.list.entries;
  if (!which.empty() && std::all_of(which.begin(), which.end(), ::isdigit)) {
    // More than four digits become 0, which the range check refuses; this keeps stoul from
    // throwing on a number too large for it.
    const size_t n = which.size() > 4 ? 0 : size_t(std::stoul(which));
    if (n >= 1 && n <= entries.size()) {
      *index = n - 1;
      return true;
    }
    *error = "there is no picture " + which + " in " + book.directory + " (it has " +
             std::to_string(entries.size()) + ")";
    return false;
  }
  // If several entries show the same picture, the first one is found.
  for (size_t i = 0; i < entries.size(); ++i)
    if (SameName(entries[i].name, which)) {
      *index = i;
      return true;
    }
  *error = "no picture of " + book.directory + " is named " + which;
  return false;
}

// The index must lie within the list, as FindBookEntry gives it; it is not checked here. The list
// and the picture's files change in one commit.
bool RemoveFromBook(Book* book, size_t index, std::string* error) {
  if (!WritableList(*book, error)) return false;
  Book changed = *book;
  // A copy, not a reference: the next line takes the entry out of the list, and its name and kind
  // are needed afterwards.
  const ListEntry entry = changed.list.entries[index];
  RemoveListEntry(&changed.list, index);
  BookChange change;
  change.Write(In(changed, FindCaseless(book->directory, kBookListFile)), ListTextBytes(changed.list));
  // Another entry may show the same picture; its files then stay.
  bool shared = false;
  // The name alone decides. An entry of the same name but another kind also keeps the files, since
  // both kinds use the same description.
  for (const ListEntry& e : changed.list.entries) shared = shared || SameName(e.name, entry.name);
  if (!shared) {
    const std::pair<const char*, std::string> files[] = {
        {"pictures", PictureFileName(entry.name, entry.kind)},
        {"desc", entry.name + ".dsc"},
        {"demo", entry.name + ".dem"}};
    for (const auto& [sub, name] : files) {
      const std::string found = FindCaseless(In(changed, sub), name);
      // A file that is not there is passed over, so an entry without description, demo or even
      // picture can still be removed.
      if (!found.empty()) change.Remove(In(changed, std::string(sub) + "/" + found));
    }
  }
  if (!change.Commit(error)) return false;
  *book = changed;
  return true;
}

// Mixes two ways of counting: index counts from 0 and position from 1, so position 3 becomes place
// 2 for MoveListEntry.
bool MoveInBook(Book* book, size_t index, size_t position, std::string* error) {
  if (position < 1 || position > book->list.entries.size()) {
    *error = "position " + std::to_string(position) + " is not in the list (1 to " +
             std::to_string(book->list.entries.size()) + ")";
    return false;
  }
  Book changed = *book;
  MoveListEntry(&changed.list, index, position - 1);
  BookChange change;
  change.Write(In(changed, FindCaseless(book->directory, kBookListFile)), ListTextBytes(changed.list));
  if (!change.Commit(error)) return false;
  *book = changed;
  return true;
}

// Changes the title alone. The entry keeps its name even if that was once made from the old title,
// so no file has to be renamed.
bool RetitleInBook(Book* book, size_t index, const std::string& title, std::string* error) {
  if (!CheckTitle(*book, title, error)) return false;
  Book changed = *book;
  RetitleListEntry(&changed.list, index, title);
  BookChange change;
  change.Write(In(changed, FindCaseless(book->directory, kBookListFile)), ListTextBytes(changed.list));
  if (!change.Commit(error)) return false;
  *book = changed;
  return true;
}

// Moves the listed pictures and their descriptions into one archive and names it in the list.
// Writing the archive, removing the loose files and rewriting the list form a single change. Demo
// files stay where they are.
bool PackBookArchive(Book* book, const std::string& archiveName, std::string* error) {
  if (!book->list.archive.empty()) {
    *error = "the pictures of " + book->directory + " are in " + book->list.archive + " already";
    return false;
  }
  // Without a dot, substr takes the whole name and the extension check is skipped. "PICS.LIB"
  // passes with 8 - 4 - 1 = 3 characters after the dot; "PICS.DATA" has 4 and is refused.
  const size_t dot = archiveName.find('.');
  if (archiveName.size() > 12 || !IsBookName(archiveName.substr(0, dot)) ||
      (dot != std::string::npos && archiveName.size() - dot - 1 > 3)) {
    *error = "the archive's name " + archiveName + " is no DOS file name (8 characters, a dot and 3)";
    return false;
  }
  std::vector<ArchiveInput> members;
  BookChange change;
  for (size_t i = 0; i < book->list.entries.size(); ++i) {
    const ListEntry& e = book->list.entries[i];
    // An entry that shows a picture once more adds nothing to the archive.
    const bool again = std::any_of(members.begin(), members.end(), [&](const ArchiveInput& m) {
      return SameName(m.name, PictureFileName(e.name, e.kind));
    });
    if (again) continue;
    ArchiveInput picture;
    std::string where;
    if (!ReadEntryPicture(*book, i, &picture.data, &where, error)) return false;
    // The spelling found on disk is used for the member and for the removal, since the file system
    // may tell cases apart.
    picture.name = FindCaseless(In(*book, "pictures"), PictureFileName(e.name, e.kind));
    change.Remove(In(*book, "pictures/" + picture.name));
    members.push_back(std::move(picture));
    ArchiveInput description;
    // A picture without a description is packed alone.
    if (ReadEntryDescription(*book, i, &description.data)) {
      description.name = FindCaseless(In(*book, "desc"), e.name + ".dsc");
      change.Remove(In(*book, "desc/" + description.name));
      members.push_back(std::move(description));
    }
  }
  Bytes archive;
  if (!BuildArchive(members, &archive, error)) return false;
  Book changed = *book;
  changed.list.archive = archiveName;
  changed.list.lines.insert(changed.list.lines.begin(), "-" + archiveName);
  // entryLine holds indices into lines; the line put in front moves them all up by one.
  // UnpackBookArchive does the reverse.
  for (size_t& l : changed.list.entryLine) ++l;
  change.Write(In(changed, archiveName), std::move(archive));
  change.Write(In(changed, FindCaseless(book->directory, kBookListFile)), ListTextBytes(changed.list));
  if (!change.Commit(error)) return false;
  *book = changed;
  return true;
}

// The reverse of PackBookArchive, except that it writes out the archive's members whether or not
// the list names them. Nothing is written before all members have been checked.
bool UnpackBookArchive(Book* book, std::string* error) {
  if (book->list.archive.empty()) {
    *error = "the pictures of " + book->directory + " are not in an archive";
    return false;
  }
  ArchiveFile archive;
  if (!ReadArchive(*book, &archive, error)) return false;
  BookChange change;
  for (const ArchiveMember& m : archive.members) {
    const std::string lower = [&] {
      std::string s = m.name;
      for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
      return s;
    }();
    const char* sub = nullptr;
    for (const char* ext : {".8pa", ".4pa"})
      if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ext) == 0) sub = "pictures";
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dsc") == 0) sub = "desc";
    // The archive is removed at the end, so a member that has no place in the book stops the
    // unpacking; passing it over would lose it.
    if (!sub || !IsBookName(Stem(m.name))) {
      *error = book->list.archive + " holds " + m.name + ", which is no picture or description of a book";
      return false;
    }
    Bytes data;
    if (!MemberData(archive, m.name, &data)) {
      *error = book->list.archive + ": the member " + m.name + " runs past the end of the archive";
      return false;
    }
    // A loose file of that name in another letter case is overwritten under its own spelling, so
    // that no two files differ by case alone.
    const std::string found = FindCaseless(In(*book, sub), m.name);
    change.Write(In(*book, std::string(sub) + "/" + (found.empty() ? m.name : found)), std::move(data));
  }
  // The folders may be missing from a book that kept its pictures in the archive, and the files
  // need them at the commit.
  for (const char* sub : {"pictures", "desc"})
    if (!IsDirectory(In(*book, sub)) && ::mkdir(In(*book, sub).c_str(), 0755) != 0) {
      *error = "cannot make " + In(*book, sub) + ": " + std::strerror(errno);
      return false;
    }
  Book changed = *book;
  changed.list.archive.clear();
  // Drops the archive line at the top; the entries' line indices move down by one to match.
  changed.list.lines.erase(changed.list.lines.begin());
  for (size_t& l : changed.list.entryLine) --l;
  change.Write(In(changed, FindCaseless(book->directory, kBookListFile)), ListTextBytes(changed.list));
  // The name comes from the unchanged book, since changed has just had its own cleared.
  const std::string archiveFile = FindCaseless(book->directory, book->list.archive);
  change.Remove(In(changed, archiveFile));
  if (!change.Commit(error)) return false;
  *book = changed;
  return true;
}

// Reads from the archive if the list names one, otherwise from the pictures folder. *where is set
// before the read, so callers can name the place in messages. The archive is read anew for each
// call.
bool ReadEntryPicture(const Book& book, size_t index, Bytes* bytes, std::string* where, std::string* error) {
  const ListEntry& e = book.list.entries[index];
  const std::string file = PictureFileName(e.name, e.kind);
  if (!book.list.archive.empty()) {
    ArchiveFile archive;
    *where = book.list.archive + ":" + file;
    if (!ReadArchive(book, &archive, error)) return false;
    if (MemberData(archive, file, bytes)) return true;
    *error = *where + " is not in the archive";
    return false;
  }
  const std::string found = FindCaseless(In(book, "pictures"), file);
  *where = In(book, "pictures/" + (found.empty() ? file : found));
  if (found.empty()) {
    *error = *where + " is not there";
    return false;
  }
  return ReadWholeBookFile(*where, bytes, error);
}

// A description is optional, so a missing one and an unreadable one both give false without a
// message.
bool ReadEntryDescription(const Book& book, size_t index, Bytes* bytes) {
  const std::string file = book.list.entries[index].name + ".dsc";
  if (!book.list.archive.empty()) {
    ArchiveFile archive;
    std::string error;
    return ReadArchive(book, &archive, &error) && MemberData(archive, file, bytes);
  }
  const std::string found = FindCaseless(In(book, "desc"), file);
  std::string error;
  return !found.empty() && ReadWholeBookFile(In(book, "desc/" + found), bytes, &error);
}

// Collects all it finds instead of stopping at the first, beginning with what the parsing of the
// list noted; an empty result means no problem was found. The picture files are not checked:
// WebImportBook reads them itself.
std::vector<std::string> BookTextProblems(const Book& book) {
  std::vector<std::string> problems = book.list.problems;
  const auto& entries = book.list.entries;
  if (!book.hasFont) problems.push_back(std::string("the book has no readable font ") + kBookFontFile);
  if (entries.empty()) problems.push_back("the picture list names no picture");
  if (entries.size() > size_t(kMaxPictures))
    problems.push_back("the list names " + std::to_string(entries.size()) + " pictures; the program shows " +
                       std::to_string(kMaxPictures) + " and ignores the rest");
  // The field also holds the closing zero, so the name may have one character less than its size.
  if (!book.list.archive.empty() && book.list.archive.size() > sizeof PictureCatalog::archiveFileName - 1)
    problems.push_back("the archive's name is longer than " +
                       std::to_string(sizeof PictureCatalog::archiveFileName - 1) + " characters");
  for (size_t i = 0; i < entries.size(); ++i) {
    const ListEntry& e = entries[i];
    // Counts from 1 as FindBookEntry does, so a message begins like "3. CAT: ".
    const std::string at = std::to_string(i + 1) + ". " + e.name + ": ";
    if (!IsBookName(e.name)) problems.push_back(at + "the name is no DOS file name of up to 8 characters");
    if (book.hasFont) {
      const std::string title = TitleProblem(e.title, book.advance, true);
      if (!title.empty()) problems.push_back(at + title);
    }
    Bytes description;
    // Without the font there are no widths, so the fit of titles and descriptions is not judged;
    // the missing font is already among the problems.
    if (book.hasFont && ReadEntryDescription(book, i, &description)) {
      const std::string fit = DescriptionProblem(description, book.advance);
      if (!fit.empty()) problems.push_back(at + fit);
    }
  }
  return problems;
}

size_t BookRoom(const Book& book) {
  const size_t count = book.list.entries.size();
  // Compared before subtracting because size_t has no negative values: 42 entries against a limit
  // of 40 would wrap to a huge number instead of giving 0.
  return count >= size_t(kMaxPictures) ? 0 : size_t(kMaxPictures) - count;
}
