#pragma once
// The parts of `tintamo-tool picture`: reading line art, rendering a
// picture file as the program draws it, and surveying it for authors.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bookmaker/grey_image.h"
#include "picture/packed_picture.h"

// Reads an image file (PNG, JPEG, SVG or PBM) as the pack does. An SVG is
// drawn at its own size, or at width x height when `width` is positive.
bool ReadLineArt(const std::string& path, int width, int height, GreyImage* image, std::string* error);

// A picture file read from disk, with its kind taken from the extension.
struct PictureFile {
  PictureKind kind = kQuarterPicture;
  std::vector<uint8_t> bytes;
};
bool ReadPictureFile(const std::string& path, PictureFile* picture, std::string* error);
// The kind a file name's extension (.8pa or .4pa, any letter case) names.
bool PictureKindOfPath(const std::string& path, PictureKind* kind);
// Paper (1) or line (0) for each of the picture's pixels, row-major, read
// from the packed bitmap with the program's reader.
std::vector<uint8_t> PicturePaper(const PictureFile& picture);

int RunPictureRender(const std::vector<std::string>& args);
int RunPictureCheck(const std::vector<std::string>& args);
// The check of a picture read already, its report written to `out` under
// the name `path`: 0 when it passes, 1 on a fault (with `strict` also on a
// warning).
int CheckPicture(const PictureFile& picture, const std::string& path, bool strict, int speck, FILE* out);
