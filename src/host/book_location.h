#pragma once
// Which book directory the program colours.
#include <string>

struct BookSearch {
  std::string bookOption;        // --book, or empty
  std::string currentDirectory;  // where the program was started
  std::string xdgDataHome;       // $XDG_DATA_HOME, or empty
  std::string home;              // $HOME
  std::string builtBook;         // the build's default book (read only)
};

// --book when given; else the current directory when it holds a picture
// list (kidsbook.txt); else the user's own copy of the default book in
// $XDG_DATA_HOME/tintamo/book (default ~/.local/share/tintamo/book), copied
// from the built book the first time. The installed book itself is never
// coloured. Returns an empty string and sets `error` when there is none.
std::string FindBookDirectory(const BookSearch& search, std::string* error, std::string* note = nullptr);
