// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/file_loader.h"

#include <cstring>

#include "input/pointer.h"
#include "platform/dos_files.h"
#include "resources/archive_format.h"
#include "resources/diagnostics.h"

void SetArchiveMode(int16_t mode, const char* name) {
  archiveMode = mode;
  if (mode == 1) {
    std::strncpy(archiveName, name, sizeof archiveName - 1);
    archiveName[sizeof archiveName - 1] = 0;
  }
}

namespace {

// Reads the directory of the open archive and looks the member up in it.
// Without the memory for the directory a load ends the program; a probe
// (`probeOnly`) only answers that the member cannot be loaded.
bool FindMember(int handle, const char* archive, const char* memberName, uint16_t* directorySize,
                ArchiveMember* member, bool probeOnly = false) {
  uint8_t sizeBytes[2] = {0, 0};
  DosReadFile(handle, sizeBytes, 2);
  *directorySize = uint16_t(sizeBytes[0] | sizeBytes[1] << 8);
  const uint16_t entryBytes = *directorySize > 2 ? uint16_t(*directorySize - 2) : 0;
  auto* directory = static_cast<uint8_t*>(AllocateNearBlock(entryBytes));
  if (!directory) {
    if (probeOnly) return false;
    DosCloseFile(handle);
    FatalNearMemory(archive);
  }
  // A directory cut short by the end of the file is walked only as far as
  // it was read.
  const uint16_t directoryRead = DosReadFile(handle, directory, entryBytes);
  const bool found = FindArchiveEntry(directory, directoryRead, memberName, member);
  ReleaseNearBlock(directory);
  return found;
}

}  // namespace

bool FileCanBeLoaded(const char* fileName) {
  const int handle = DosOpenFile(archiveMode == 1 ? archiveName : fileName, DosAccess::kRead);
  if (handle < 0) return false;
  bool found = true;
  if (archiveMode == 1) {
    uint16_t directorySize = 0;
    ArchiveMember member;
    found = FindMember(handle, archiveName, fileName, &directorySize, &member, true);
  }
  DosCloseFile(handle);
  return found;
}

void LoadFile(const char* fileName, uint8_t** block, uint16_t* length) {
  if (archiveMode == 1) {
    LoadFromArchive(archiveName, fileName, block, length);
  } else {
    LoadPlainFile(fileName, block, length);
  }
}

void LoadPlainFile(const char* fileName, uint8_t** block, uint16_t* length) {
  const int handle = DosOpenFile(fileName, DosAccess::kRead);
  if (handle < 0) FatalFileOpen(fileName);
  // Lengths are 16-bit. A file of 65535 bytes or more cannot be held whole,
  // so it is refused rather than loaded cut to its low 16 bits.
  const uint32_t fullLength = DosFileLength(handle);
  if (fullLength >= 0xFFFF) {
    DosCloseFile(handle);
    FatalFileLength(fileName);
  }
  const uint16_t bytes = uint16_t(fullLength);
  auto* data = static_cast<uint8_t*>(AllocateNearBlock(bytes));
  if (!data) {
    DosCloseFile(handle);
    FatalNearMemory(fileName);
  }
  DosReadFile(handle, data, bytes);
  DosCloseFile(handle);
  *block = data;
  *length = bytes;
}

void LoadFromArchive(const char* archive, const char* memberName, uint8_t** block, uint16_t* length) {
  const int handle = DosOpenFile(archive, DosAccess::kRead);
  if (handle < 0) FatalArchiveNotFound(archive);
  uint16_t directorySize = 0;
  ArchiveMember member;
  const bool found = FindMember(handle, archive, memberName, &directorySize, &member);
  if (!found) {
    DosCloseFile(handle);
    FatalNotInArchive(archive, memberName);
  }
  lastArchiveOffset = directorySize + member.offset;
  DosSeekFile(handle, lastArchiveOffset);
  // The block is zeroed, so a member that runs past the archive's end is
  // held with zeros after the bytes the archive has.
  auto* data = static_cast<uint8_t*>(AllocateNearBlock(member.length));
  if (!data) {
    DosCloseFile(handle);
    FatalNearMemory(memberName);
  }
  DosReadFile(handle, data, member.length);
  DosCloseFile(handle);
  *block = data;
  *length = member.length;
}

void WaitForKey() {
  do {
    PollInput();
  } while (CurrentInput.eventBits != kKeyEventBits && (CurrentInput.eventBits & kPressBits) == 0);
}
