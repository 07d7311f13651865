// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/archive_format.h"

#include <strings.h>

#include <cstring>

namespace {
// The caller must make sure that all 21 bytes of the entry can be read. A name field without a
// terminator gives a 13-character name instead of running on into the offset.
ArchiveMember EntryAt(const uint8_t* entry) {
  ArchiveMember member;
  member.name.assign(reinterpret_cast<const char*>(entry),
                     strnlen(reinterpret_cast<const char*>(entry), kArchiveNameBytes));
  // Low byte first: bytes 34 12 00 00 give 0x1234. Each byte is widened before its shift, since a
  // top byte of 0x80 or more would overflow a signed int.
  member.offset =
      uint32_t(entry[13]) | uint32_t(entry[14]) << 8 | uint32_t(entry[15]) << 16 | uint32_t(entry[16]) << 24;
  member.length = uint16_t(entry[17] | entry[18] << 8);
  return member;
}
}  // namespace

// The first of several equal names wins, and `*found` is written only on a match.
bool FindArchiveEntry(const uint8_t* directory, size_t directoryBytes, const char* name,
                      ArchiveMember* found) {
  // Only whole entries are examined: of 50 bytes, the entries at 0 and 21 are read and the last 8
  // bytes are ignored.
  for (size_t at = 0; at + kArchiveEntryBytes <= directoryBytes; at += kArchiveEntryBytes) {
    const uint8_t* entry = directory + at;
    // The name field is compared within its 13 bytes, terminated or not.
    if (strncasecmp(reinterpret_cast<const char*>(entry), name, kArchiveNameBytes) == 0 &&
        std::strlen(name) <= size_t(kArchiveNameBytes)) {
      *found = EntryAt(entry);
      return true;
    }
    if (entry[0] == 0) return false;
  }
  return false;
}

std::vector<ArchiveMember> ListArchiveDirectory(const uint8_t* directory, size_t directoryBytes) {
  std::vector<ArchiveMember> members;
  for (size_t at = 0; at + kArchiveEntryBytes <= directoryBytes; at += kArchiveEntryBytes) {
    if (directory[at] == 0) break;
    members.push_back(EntryAt(directory + at));
  }
  return members;
}

bool BuildArchive(const std::vector<ArchiveInput>& members, std::vector<uint8_t>* archive,
                  std::string* error) {
  // The extra entry is the terminator, so three members take 2 + 4 * 21 = 86 bytes.
  const size_t directorySize = 2 + (members.size() + 1) * kArchiveEntryBytes;
  if (directorySize > 0xFFFF) {
    *error = "too many members for a 16-bit directory size";
    return false;
  }
  // The zero fill also supplies the terminating entry and the two unused bytes of each entry.
  archive->assign(directorySize, 0);
  (*archive)[0] = uint8_t(directorySize);
  (*archive)[1] = uint8_t(directorySize >> 8);
  uint32_t offset = 0;
  // A member refused here leaves a partly filled directory in `*archive`, so its contents count
  // only when the result is true.
  for (size_t i = 0; i < members.size(); ++i) {
    const ArchiveInput& m = members[i];
    if (m.name.empty() || m.name.size() > size_t(kArchiveNameBytes - 1)) {
      *error = "member name '" + m.name + "' must have 1 to 12 characters";
      return false;
    }
    if (m.data.size() > 0xFFFF) {
      *error = "member '" + m.name + "' is larger than 65535 bytes";
      return false;
    }
    uint8_t* entry = archive->data() + 2 + i * kArchiveEntryBytes;
    // The entry is zero-filled and the name at most 12 of its 13 bytes, so
    // the terminating zero is already there.
    std::memcpy(entry, m.name.data(), m.name.size());
    for (int b = 0; b < 4; ++b) entry[13 + b] = uint8_t(offset >> (8 * b));
    entry[17] = uint8_t(m.data.size());
    entry[18] = uint8_t(m.data.size() >> 8);
    // Offsets are running sums: members of 10 and 5 bytes start at 0 and 10.
    offset += uint32_t(m.data.size());
  }
  // The data must follow in the same order as the entries, or the offsets would point at other
  // members. Appending can move the buffer, so it waits until no entry pointer is in use.
  for (const ArchiveInput& m : members) archive->insert(archive->end(), m.data.begin(), m.data.end());
  return true;
}
