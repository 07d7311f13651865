// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's line-art input as PBM: read as `picture pack` reads it and
// scaled to a picture's size.
#include <string>

#include "picture_tool.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutBookFile("art.pbm", data, size);
  GreyImage image;
  std::string error;
  if (ReadLineArt(FuzzBookDirectory() + "/art.pbm", 0, 0, &image, &error) && image.width > 0 &&
      image.height > 0)
    ScaleImage(image, 280, 144);
  return 0;
}
