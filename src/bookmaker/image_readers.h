// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decoders behind ReadImageFile, each from the file's bytes.
#include <string>
#include <vector>

#include "bookmaker/grey_image.h"

bool DecodePng(const std::vector<uint8_t>& bytes, GreyImage* image, std::string* error);
bool DecodeJpeg(const std::vector<uint8_t>& bytes, GreyImage* image, std::string* error);
bool DecodePbm(const std::vector<uint8_t>& bytes, GreyImage* image, std::string* error);
bool DecodeSvg(const std::vector<uint8_t>& bytes, int width, int height, GreyImage* image,
               std::string* error);
// Whether the image's size is one the tool reads.
bool ImageSizeAllowed(int64_t width, int64_t height);
