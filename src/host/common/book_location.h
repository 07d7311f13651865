// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which book directory the program colours.
#include <ctime>
#include <string>
#include <vector>

struct BookSearch {
  std::string bookOption;        // --book, or empty
  std::string currentDirectory;  // where the program was started
  std::string xdgDataHome;       // $XDG_DATA_HOME, or empty
  std::string home;              // $HOME
  std::string builtBook;         // the build's default book (read only)
  // The program's own books (installed and built), never coloured unless
  // --book names them, even when the program is started inside one.
  std::vector<std::string> programBooks;
  // --child: that child's own copy of the default book, in
  // tintamo/children/NAME/book of the data folder, instead of the user's.
  std::string child;
  // --fresh-book: the user's copy is kept in a dated folder beside it
  // (book-2027-01-04T1130) and a fresh copy made.
  bool freshBook = false;
  std::time_t now = 0;  // the time the backup is named after; 0: now
};

// A child's name that can be a folder of its own: 1 to 32 letters (UTF-8
// too), digits, spaces, '-' and '_', not starting with a space. Nothing
// that reaches another folder ('/', "..", a leading '.') passes.
bool SafeChildName(const std::string& name);

// --book when given; else the current directory when it holds a picture
// list (kidsbook.txt) and is none of the program's own books; else the user's own copy of the default book in
// $XDG_DATA_HOME/tintamo/book (default ~/.local/share/tintamo/book), copied
// from the built book the first time; each later start adds the pictures a
// newer built book ships (shipped_pictures.h), telling it in `note`. The
// installed book itself is never coloured. Returns an empty string and sets `error` when there is none.
std::string FindBookDirectory(const BookSearch& search, std::string* error, std::string* note = nullptr);

// The default book that belongs to the program at `executablePath`: the
// installed book ../share/tintamo/book beside its bin directory, else the
// build tree's book at `builtBookFromBin` (relative to the bin directory).
// Either way relative, so that a moved prefix or build tree still finds its
// own book. The installed place when neither holds a picture list, so that
// the message names where the book was looked for.
std::string DefaultBookFor(const std::string& executablePath, const std::string& builtBookFromBin);

// The installed and the built default book of the program at
// `executablePath`, where they would be (for BookSearch::programBooks).
std::vector<std::string> ProgramBooksFor(const std::string& executablePath,
                                         const std::string& builtBookFromBin);

// This process's executable (/proc/self/exe), or empty.
std::string OwnExecutablePath();
