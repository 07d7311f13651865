// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// The pictures of the book as the picture list names them. Titles and file
// names point into the loaded list text, which the parse cuts with NULs.
inline constexpr int kMaxPictures = 40;

struct PictureCatalog {
  char archiveFileName[32];  // empty when the pictures are plain files
  int16_t pictureCount;
  const char* title[kMaxPictures];
  const char* fileName[kMaxPictures];
  uint8_t kind[kMaxPictures];  // the kind letter (a ".8pa" picture), or 0
  int16_t currentPicture;      // -1 before the first choice

  bool operator==(const PictureCatalog&) const = default;
};

extern PictureCatalog& pictureCatalog;
// The catalogue before any list is read.
inline constexpr PictureCatalog kNoPictures = {"", 0, {}, {}, {}, -1};

// The file name of the current picture ("" before the first choice) and the
// archive name ("" when the pictures are plain files), for the print pages.
const char* CurrentPictureFileName();
const char* CatalogArchiveName();
// The name of the current picture's description ("desc\NAME.dsc", or the
// member "NAME.dsc" when the pictures are in an archive), and whether it can
// be loaded: a picture may come without one.
std::string CurrentDescriptionName();
bool CurrentDescriptionAvailable();

// Builds the catalogue from the list text, writing NULs into it. Entries
// after the 40th are ignored; an archive name is cut to 31 characters; a
// file name that runs to the end of the text still counts.
void ParsePictureList(uint8_t* text, uint16_t length);

// Binds the names above to the fields of the resources state.
#include "resources/resources_state.h"
