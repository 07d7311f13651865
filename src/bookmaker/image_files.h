// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Image files on the desktop: PNG (libpng), JPEG (libjpeg-turbo), SVG
// (librsvg and cairo) and PBM (read here), told apart by their first bytes.
#include <string>

#include "bookmaker/grey_image.h"
#include "bookmaker/picture_making.h"

// The largest image read, on either side and in all: a header that promises
// more (a decompression bomb) is refused before anything is allocated.
inline constexpr int kMaxImageSide = 20000;
inline constexpr int64_t kMaxImagePixels = 50'000'000;

// Reads an image file as grey, transparent pixels over white. An SVG is
// drawn at its own size, or at width x height when `width` is positive; one
// that refers to other files or addresses is refused. Returns false with a
// reason of one line.
bool ReadImageFile(const std::string& path, int width, int height, GreyImage* image, std::string* error);
// MakePicture from a file; an SVG is drawn straight at the size it takes
// in the picture.
bool MakePictureFromFile(const std::string& path, const PictureOptions& options, MadePicture* picture,
                         std::string* error);
