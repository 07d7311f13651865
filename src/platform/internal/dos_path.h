// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

// Maps a DOS path of the program ("pictures\CAT.4pa") onto a host path under
// the book directory, one component at a time and without regard to letter
// case. Returns nothing when the path is empty, absolute, has a drive
// letter, climbs with "..", names a DOS device, or would resolve (through a
// link) outside the book directory: such a name is treated as missing.
// With `forCreate` the last component need not exist yet.
std::optional<std::string> MapDosPath(const std::string& bookDirectory, const std::string& dosPath,
                                      bool forCreate);

// True for the DOS character device names (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, CLOCK$), with or without an extension or a trailing colon.
bool IsDosDeviceName(const std::string& component);
