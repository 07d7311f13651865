#pragma once
// Writes the tool's preview pictures as PNG files.
#include <cstdint>
#include <string>

// `rgb` holds width x height pixels of 3 bytes, rows top to bottom.
bool WritePreviewPng(const std::string& path, int width, int height, const uint8_t* rgb);
