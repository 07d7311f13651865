// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Editing a book directory: a new book, pictures added, removed, moved and
// retitled, the combined archive made and taken apart, and the checks of
// what the program reads. The tool's `book` command, the window (a dropped
// file) and the web page share it. Every change is made as one
// (book_files.h): on any failure the book stays as it was and `error`
// holds one line.
#include <cstdint>
#include <string>
#include <vector>

#include "bookmaker/list_text.h"
#include "picture/packed_picture.h"

inline constexpr const char* kBookListFile = "kidsbook.txt";
inline constexpr const char* kBookFontFile = "zelvan7.fnt";
inline constexpr const char* kDefaultArchiveName = "BOOK.CMB";

// A new book in `directory` (missing or empty) with the files of
// `defaultBook` that are not its pictures: title pages, options, printers,
// setup, palette, font; empty pictures/, desc/ and demo/; an empty list.
bool MakeNewBook(const std::string& directory, const std::string& defaultBook, std::string* error);

struct Book {
  std::string directory;
  ListText list;
  uint8_t advance[256] = {};  // the font's advance widths
  bool hasFont = false;
};
// The book's list and font. False when the directory holds no list.
bool OpenBook(const std::string& directory, Book* book, std::string* error);

// A name of at most 8 letters and digits made from the title, one that no
// entry, picture, description or demonstration of the book has yet.
std::string NameFromTitle(const std::string& title, const Book& book);
// A name the program can look up: 1 to 8 of DOS's file-name characters.
bool IsBookName(const std::string& name);

struct NewPicture {
  std::string title;
  PictureKind kind = kFullPicture;
  std::vector<uint8_t> file;         // the picture file
  std::vector<uint8_t> description;  // plain text, or empty for none
};
// Appends the pictures (with their descriptions) under names made from
// their titles, all or none; `names` gets the names given.
bool AddToBook(Book* book, const std::vector<NewPicture>& pictures, std::vector<std::string>* names,
               std::string* error);

// An entry by its number (from 1) or its name (any letter case).
bool FindBookEntry(const Book& book, const std::string& which, size_t* index, std::string* error);
// Takes the entry out of the list, and its picture, description and
// demonstration out of the book.
bool RemoveFromBook(Book* book, size_t index, std::string* error);
// Moves the entry to `position` (from 1).
bool MoveInBook(Book* book, size_t index, size_t position, std::string* error);
bool RetitleInBook(Book* book, size_t index, const std::string& title, std::string* error);

// Pictures and descriptions into one combined archive named on the list's
// first line, and back into pictures/ and desc/.
bool PackBookArchive(Book* book, const std::string& archiveName, std::string* error);
bool UnpackBookArchive(Book* book, std::string* error);

// The entry's picture file, from pictures/ or the archive; `where` names it.
bool ReadEntryPicture(const Book& book, size_t index, std::vector<uint8_t>* bytes, std::string* where,
                      std::string* error);
// The entry's description file; false when it has none.
bool ReadEntryDescription(const Book& book, size_t index, std::vector<uint8_t>* bytes);
// What the program would stumble over in the list, the titles and the
// descriptions (the pictures themselves are checked apart), one line each.
std::vector<std::string> BookTextProblems(const Book& book);
