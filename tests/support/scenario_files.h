// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files and screenshots of the scenario tests that run the whole program
// on a small book of their own.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/files/png_file.h"
#include "picture/colour_table.h"
#include "picture/packed_format.h"

using Rgb = std::array<uint8_t, 3>;

// A new, empty directory under the system's temporary directory.
std::filesystem::path FreshDirectory(const std::string& prefix, const std::string& what);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFileBytes(const std::filesystem::path& path);

// A picture file drawn by a predicate that says which pixels are paper.
std::string PictureFile(PictureKind kind, bool (*paper)(int x, int y));
// Four boxes: lines at the edges and through the middle (a full picture).
bool BoxesPaper(int x, int y);
// One box inside a frame (a quarter picture).
bool FramePaper(int x, int y);

Rgb PixelAt(const PngImage& image, int x, int y);
// True when the two images agree inside the rectangle (both corners included).
bool SameInRect(const PngImage& a, const PngImage& b, int x1, int y1, int x2, int y2);
// The colour table stored in a picture file of the book.
ColourTable StoredTableOf(const std::filesystem::path& pictureFile, bool full);
