// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web page's own changes to the stored book: a picture made from the
// browser's decoded image and added at the end, pictures the page added
// taken out again, the whole book out as one combined archive and back in.
// Each change leaves the book as it was on failure, with one line saying
// why; the page then saves the storage and starts the program afresh.
#include <cstdint>
#include <string>
#include <vector>

// The book the program colours (found at start-up); the changes act on it.
void SetWebBook(const std::string& directory);

// The list of pictures the page has added, one name a line, in the book.
inline constexpr const char* kAddedRecordFile = "webadded.txt";

// How many more pictures the book takes (the program reads at most 40);
// -1 when it cannot be read.
int WebBookRoom();
// Makes the picture from RGBA pixels and keeps it for the preview and Add.
bool WebMakePicture(const uint8_t* rgba, int width, int height, std::string* error);
// The kept picture as the screen shows it, RGB.
std::vector<uint8_t> WebPreview(int* width, int* height);
// Adds the kept picture at the end of the book under `title`; `position`
// gets its place in the list (from 1).
bool WebAddPicture(const std::string& title, int* position, std::string* error);
// "NAME<TAB>Title" lines of the pictures the page added that are still in
// the book's list, in the list's order.
std::string WebAddedPictures();
// Takes a picture the page added out of the book.
bool WebRemovePicture(const std::string& name, std::string* error);
// The whole book as one combined archive: the list, the record, every
// entry's picture and description.
bool WebExportBook(std::vector<uint8_t>* archive, std::string* error);
// Replaces the book with the one in `archive`, after checking it whole; the
// book it replaces is kept beside it (directory + ".backup").
bool WebImportBook(const std::vector<uint8_t>& archive, std::string* error);
