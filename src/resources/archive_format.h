// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The combined archive: a 2-byte directory size H (the two bytes included),
// then 21-byte entries ended by one whose first byte is 0, then the member
// data. An entry: 13-byte NUL-terminated name, 32-bit offset counted from
// the end of the directory, 16-bit length, 2 bytes unused.
inline constexpr int kArchiveEntryBytes = 21;
inline constexpr int kArchiveNameBytes = 13;

struct ArchiveMember {
  std::string name;
  uint32_t offset = 0;  // from the end of the directory
  uint16_t length = 0;
};

// Finds `name` (letter case ignored) in the directory bytes that follow the
// size word. The terminating entry is tested after its name, so an empty
// name matches it. Returns false when the name is not there, also when the
// directory ends without its terminating entry.
bool FindArchiveEntry(const uint8_t* directory, size_t directoryBytes, const char* name,
                      ArchiveMember* found);

// The members of a directory in order, up to the terminating entry.
std::vector<ArchiveMember> ListArchiveDirectory(const uint8_t* directory, size_t directoryBytes);

// Builds a whole archive from members in order. Names must fit 12
// characters; each length must fit 16 bits; the directory must fit 16 bits.
// Returns false with a reason otherwise.
struct ArchiveInput {
  std::string name;
  std::vector<uint8_t> data;
};
bool BuildArchive(const std::vector<ArchiveInput>& members, std::vector<uint8_t>* archive,
                  std::string* error);
