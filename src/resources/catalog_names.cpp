// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/file_loader.h"
#include "resources/picture_catalog.h"

const char* CurrentPictureFileName() {
  const int16_t i = pictureCatalog.currentPicture;
  // No selection, an index out of range and a missing name all give an empty string, so callers
  // test the first character, not for null.
  if (i < 0 || i >= pictureCatalog.pictureCount || !pictureCatalog.fileName[i]) return "";
  return pictureCatalog.fileName[i];
}

const char* CatalogArchiveName() { return pictureCatalog.archiveFileName; }

std::string CurrentDescriptionName() {
  const bool fromArchive = pictureCatalog.archiveFileName[0] != 0;
  return std::string(fromArchive ? "" : "desc\\") + CurrentPictureFileName() + ".dsc";
}

bool CurrentDescriptionAvailable() {
  if (CurrentPictureFileName()[0] == 0) return false;
  const char* archive = CatalogArchiveName();
  // FileCanBeLoaded consults the shared archive mode, so it is switched on just for this probe;
  // left on, later plain loads would search the archive.
  if (archive[0] != 0) SetArchiveMode(1, archive);
  const bool found = FileCanBeLoaded(CurrentDescriptionName().c_str());
  if (archive[0] != 0) SetArchiveMode(0, "");
  return found;
}
