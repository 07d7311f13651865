#pragma once
// What the print tests set and read in place of the resource files
// subsystem while it is not on main (see pending_links.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "print/resource_links.h"

struct PendingLoadFailed {
  std::string fileName;
};

struct PendingResources {
  int16_t archiveMode = 0;
  std::string archiveName;
  std::string pictureFileName = "CAT";
  std::string archiveFileName;
  std::vector<std::string> loads;  // "ARCHIVE:NAME" for archive loads
};
extern PendingResources pendingResources;
