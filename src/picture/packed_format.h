// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/packed_picture.h"

// Making and taking apart picture files outside the running program (the
// tool, tests): the run-length code, the strips and the whole file.

// Packs bytes: runs of 4 or more (and every 0) as 0, n - 1, v; others as is.
std::vector<uint8_t> PackBytes(const std::vector<uint8_t>& bytes);
// Unpacks `count` bytes with the program's reader.
std::vector<uint8_t> UnpackBytes(const uint8_t* packed, const uint8_t* end, size_t count);

// Strips (UnpackedBytes of the kind) from a row-major grid of
// widthPixels x 144 values, non-zero for paper. The spare bits of the last
// ".4pa" strip are line, so that every run list ends within the picture.
std::vector<uint8_t> StripsFromPixels(PictureKind kind, const std::vector<uint8_t>& paper);
bool StripPixelIsPaper(PictureKind kind, const std::vector<uint8_t>& strips, int x, int y);

// A whole picture file: offset word, packed strips, empty colour table area.
std::vector<uint8_t> BuildPictureFile(PictureKind kind, const std::vector<uint8_t>& strips);
