#include "resources/picture_catalog.h"

const char* CurrentPictureFileName() {
  const int16_t i = pictureCatalog.currentPicture;
  if (i < 0 || i >= pictureCatalog.pictureCount || !pictureCatalog.fileName[i]) return "";
  return pictureCatalog.fileName[i];
}

const char* CatalogArchiveName() { return pictureCatalog.archiveFileName; }
