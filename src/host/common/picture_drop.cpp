// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/picture_drop.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "bookmaker/image_files.h"
#include "bookmaker/picture_making.h"
#include "bookmaker/text_fit.h"

namespace {

// Titles stay short enough for the title box.
constexpr size_t kLongestTitle = 24;

// The file's name without its folder and extension, as the title.
std::string TitleOf(const std::string& path) {
  // Only the folder and the last extension go: "pics/my_cat.v2.png" gives "my_cat.v2", which the
  // loop below turns into "my cat.v2".
  std::string title = std::filesystem::path(path).stem().string();
  // Replacement is byte by byte, so a UTF-8 letter of two bytes leaves two spaces.
  for (char& c : title)
    if (c == '_' || c == '"' || c == '\\' || static_cast<unsigned char>(c) < 32 ||
        static_cast<unsigned char>(c) > 126)
      c = ' ';
  // Cut before the trailing spaces are trimmed, so that a space left at the cut goes too.
  if (title.size() > kLongestTitle) title.resize(kLongestTitle);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  // A name made up wholly of replaced characters is empty by now and still needs a title.
  return title.empty() ? std::string("My picture") : title;
}

}  // namespace

bool PictureDrop::Prepare(const std::string& bookDirectory, const std::vector<std::string>& files,
                          std::string* note) {
  // Pictures from an earlier call go first, so that every failure below leaves Pending() false.
  pictures_.clear();
  Book book;
  std::string error;
  if (!OpenBook(bookDirectory, &book, &error)) {
    *note = "The picture was not added: " + error;
    return false;
  }
  // The files are taken all or none: with room for two, a drop of three is refused whole.
  if (BookRoom(book) < files.size()) {
    *note = BookRoom(book) == 0
                ? "The book is full: " + std::to_string(book.list.entries.size()) + " pictures"
                : "The book has room for " + std::to_string(BookRoom(book)) + " more pictures";
    return false;
  }
  if (!book.list.archive.empty()) {
    *note = "The picture was not added: the book keeps its pictures in " + book.list.archive;
    return false;
  }
  // Tested now because Apply() runs after the program has ended, too late to turn the files down.
  if (::access((bookDirectory + "/" + kBookListFile).c_str(), W_OK) != 0 ||
      ::access(bookDirectory.c_str(), W_OK) != 0) {
    *note = "The picture was not added: the book cannot be written";
    return false;
  }
  // Collected locally, so that a failure on the third file does not leave the first two pending.
  std::vector<NewPicture> made;
  for (const std::string& file : files) {
    MadePicture picture;
    if (!MakePictureFromFile(file, PictureOptions(), &picture, &error)) {
      *note = std::filesystem::path(file).filename().string() + " was not added: " + error;
      return false;
    }
    // Blank paper (line art with no line) would be a picture with nothing
    // to colour but the whole.
    if (std::find(picture.paper.begin(), picture.paper.end(), uint8_t(0)) == picture.paper.end()) {
      *note = std::filesystem::path(file).filename().string() + " was not added: there is no drawing on it";
      return false;
    }
    NewPicture p;
    p.title = TitleOf(file);
    // Shortened until the title box takes it, so that adding cannot fail
    // on it once the program has ended.
    while (book.hasFont && p.title.size() > 1 && !TitleProblem(p.title, book.advance).empty())
      p.title.pop_back();
    while (p.title.size() > 1 && p.title.back() == ' ') p.title.pop_back();
    p.kind = picture.kind;
    p.file = std::move(picture.file);
    made.push_back(std::move(p));
  }
  // Reached only when every file has become a picture; Apply() opens the book again from this
  // path.
  book_ = bookDirectory;
  pictures_ = std::move(made);
  return true;
}

bool PictureDrop::Apply(int* firstNew, std::string* note) {
  // Taken out before anything can fail: Pending() is false afterwards whatever the outcome, and a
  // failed addition is not tried again.
  std::vector<NewPicture> pictures = std::move(pictures_);
  pictures_.clear();
  Book book;
  std::string error;
  std::vector<std::string> names;
  if (!OpenBook(book_, &book, &error)) {
    *note = "The picture was not added: " + error;
    return false;
  }
  // Counted before the addition: with 12 entries the first new picture has place 12, counting from
  // 0. The caller's `firstNew` is written only on success.
  const int count = int(book.list.entries.size());
  if (!AddToBook(&book, pictures, &names, &error)) {
    *note = "The picture was not added: " + error;
    return false;
  }
  *firstNew = count;
  *note = pictures.size() == 1 ? "Added \"" + pictures[0].title + "\" to the book"
                               : "Added " + std::to_string(pictures.size()) + " pictures to the book";
  return true;
}
