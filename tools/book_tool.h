// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of `tintamo-tool book` beside its command line.
#include <cstdint>
#include <string>
#include <vector>

#include "picture/packed_picture.h"

// `picture check --strict` on a picture's bytes; `report` gets what it says,
// with the picture named `shown`.
bool PassesStrictCheck(const std::vector<uint8_t>& bytes, PictureKind kind, const std::string& shown,
                       std::string* report);

int RunBookCheck(const std::vector<std::string>& args);
