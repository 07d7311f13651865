#include "host/common/book_location.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "host/text/translation.h"

namespace fs = std::filesystem;

namespace {

// Puts a file's or a directory's contents on the disk.
void SyncPath(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Every file and directory of a tree on the disk, so that a power cut after
// the copy is renamed into place cannot leave a book of empty files.
void SyncTree(const fs::path& root) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    SyncPath(it->path());
  SyncPath(root);
}

bool HasPictureList(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "kidsbook.txt", ec);
}

}  // namespace

std::string FindBookDirectory(const BookSearch& s, std::string* error, std::string* note) {
  std::error_code ec;
  if (!s.bookOption.empty()) {
    if (!fs::is_directory(s.bookOption, ec)) {
      *error = TrFormat("the book directory %s does not exist", s.bookOption.c_str());
      return "";
    }
    return s.bookOption;
  }
  if (!s.currentDirectory.empty() && HasPictureList(s.currentDirectory)) {
    const bool own = std::any_of(s.programBooks.begin(), s.programBooks.end(), [&](const std::string& book) {
      std::error_code sameEc;
      return !book.empty() && fs::equivalent(s.currentDirectory, book, sameEc);
    });
    if (!own) return s.currentDirectory;
    if (note)
      *note = TrFormat("the program's own book in %1$s is never coloured (give --book %1$s to colour it); ",
                       s.currentDirectory.c_str());
  }
  fs::path data;
  if (!s.xdgDataHome.empty() && fs::path(s.xdgDataHome).is_absolute())
    data = s.xdgDataHome;
  else if (!s.home.empty())
    data = fs::path(s.home) / ".local" / "share";
  else {
    *error = Tr("no book directory: give --book DIR (neither XDG_DATA_HOME nor HOME is set)");
    return "";
  }
  const fs::path copy = data / "tintamo" / "book";
  if (HasPictureList(copy)) {
    if (note && !note->empty()) *note += TrFormat("colouring your own copy in %s", copy.c_str());
    return copy.string();
  }
  if (s.builtBook.empty() || !HasPictureList(s.builtBook)) {
    *error = s.builtBook.empty()
                 ? std::string(Tr("no book to colour: the default book is not known; give --book DIR"))
                 : TrFormat("no book to colour: the default book %s has not been built; give --book DIR",
                            s.builtBook.c_str());
    return "";
  }
  // Copied beside its place and renamed at the end, so that an interrupted
  // copy is never taken for a book.
  const fs::path partial = data / "tintamo" / "book.partial";
  fs::remove_all(partial, ec);
  // Told at once: the copy's errors would only say that its files are missing.
  if (!fs::create_directories(partial, ec) && ec) {
    *error = TrFormat("cannot copy the default book to %s: %s", copy.c_str(), ec.message().c_str());
    return "";
  }
  for (auto it = fs::directory_iterator(s.builtBook, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    // The build tree keeps its own files beside the book's.
    const std::string name = it->path().filename().string();
    if (name == "CMakeFiles" || name == "cmake_install.cmake" || name == "Makefile") continue;
    fs::copy(it->path(), partial / name, fs::copy_options::recursive, ec);
    if (ec) break;
  }
  if (!ec) {
    // The built book may be read only; the copy is the user's to colour.
    for (auto it = fs::recursive_directory_iterator(partial, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::permissions(partial, fs::perms::owner_all, fs::perm_options::add, ec);
    ec.clear();
    SyncTree(partial);
    fs::remove_all(copy, ec);
    fs::rename(partial, copy, ec);
    if (!ec) SyncPath(copy.parent_path());
  }
  if (ec) {
    *error = TrFormat("cannot copy the default book to %s: %s", copy.c_str(), ec.message().c_str());
    return "";
  }
  if (note) *note += TrFormat("made your own copy of the default book in %s", copy.c_str());
  return copy.string();
}

std::string DefaultBookFor(const std::string& executablePath, const std::string& builtBookFromBin) {
  if (executablePath.empty()) return "";
  const fs::path bin = fs::path(executablePath).parent_path();
  const fs::path installed = (bin / ".." / "share" / "tintamo" / "book").lexically_normal();
  if (HasPictureList(installed) || builtBookFromBin.empty()) return installed.string();
  const fs::path built = (bin / builtBookFromBin).lexically_normal();
  return HasPictureList(built) ? built.string() : installed.string();
}

std::vector<std::string> ProgramBooksFor(const std::string& executablePath,
                                         const std::string& builtBookFromBin) {
  if (executablePath.empty()) return {};
  const fs::path bin = fs::path(executablePath).parent_path();
  std::vector<std::string> books = {(bin / ".." / "share" / "tintamo" / "book").lexically_normal().string()};
  if (!builtBookFromBin.empty()) books.push_back((bin / builtBookFromBin).lexically_normal().string());
  return books;
}

std::string OwnExecutablePath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}
