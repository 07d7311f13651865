// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Image files dropped on the window (or a script's `drop`) added to the end
// of the book: the files are checked and made into pictures first, while
// the book is untouched; only when all are good does the host end the
// program (which keeps the colouring), and the program's start-up adds
// them and starts again on the first new picture.
#include <string>
#include <vector>

#include "bookmaker/book_edit.h"

class PictureDrop {
 public:
  // Makes a picture of each file for `bookDirectory`. False with a short
  // note for the window when a file or the book cannot take them; nothing
  // is kept then.
  bool Prepare(const std::string& bookDirectory, const std::vector<std::string>& files, std::string* note);
  bool Pending() const { return !pictures_.empty(); }
  // Adds the prepared pictures to the book, all or none; `firstNew` is the
  // first one's place in the list (from 0). Nothing is pending afterwards.
  bool Apply(int* firstNew, std::string* note);

 private:
  std::string book_;
  std::vector<NewPicture> pictures_;
};
