// Safe saves: a file is never written over in place, so that a full disk,
// a failed write or a power cut in the middle cannot leave it half written.
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace {

// "demo\HOUSE.dem" -> "demo\HOUSE.tmp": beside the file, in the same
// directory, so that the rename never crosses file systems.
std::string TemporaryNameOf(const std::string& path) {
  const size_t nameStart = path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1;
  const size_t dot = path.find('.', nameStart);
  std::string name = path.substr(0, dot) + ".tmp";
  // A file that is itself called *.tmp gets another temporary name.
  return name == path ? path.substr(0, dot) + ".$$$" : name;
}

// A file that is there must be one the program may write: a write-protected
// file stays as it is, as when it is opened for writing.
bool MayBeWritten(const char* path) {
  if (!DosFileExists(path)) return true;
  const int handle = DosOpenFile(path, DosAccess::kReadWrite);
  if (handle < 0) return false;
  DosCloseFile(handle);
  return true;
}

bool WriteAll(int handle, const uint8_t* data, uint32_t size) {
  while (size > 0) {
    const uint16_t piece = uint16_t(size > 0x8000 ? 0x8000 : size);
    if (DosWriteFile(handle, data, piece) != piece) return false;
    data += piece;
    size -= piece;
  }
  return true;
}

bool ReplaceWith(const char* path, const std::vector<uint8_t>& bytes) {
  if (!path || !MayBeWritten(path)) return false;
  const std::string temporary = TemporaryNameOf(path);
  const int handle = DosCreateFile(temporary.c_str());
  if (handle < 0) return false;
  const bool written = WriteAll(handle, bytes.data(), uint32_t(bytes.size())) && DosCommitFile(handle);
  const bool closed = DosCloseFile(handle);
  if (written && closed && DosRenameFile(temporary.c_str(), path)) return true;
  DosDeleteFile(temporary.c_str());
  return false;
}

}  // namespace

bool DosReplaceFile(const char* path, const void* data, uint32_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  return (data || size == 0) && ReplaceWith(path, std::vector<uint8_t>(bytes, bytes + size));
}

bool DosReplaceFileBytes(const char* path, uint32_t offset, const void* data, uint32_t size) {
  const int handle = DosOpenFile(path, DosAccess::kRead);
  if (handle < 0 || !data) {
    if (handle >= 0) DosCloseFile(handle);
    return false;
  }
  std::vector<uint8_t> bytes(DosFileLength(handle));
  uint32_t filled = 0;
  while (filled < bytes.size()) {
    const uint32_t left = uint32_t(bytes.size()) - filled;
    const uint16_t got = DosReadFile(handle, bytes.data() + filled, uint16_t(left > 0x8000 ? 0x8000 : left));
    if (got == 0) break;
    filled += got;
  }
  DosCloseFile(handle);
  if (filled != bytes.size() || uint64_t(offset) + size > bytes.size()) return false;
  std::memcpy(bytes.data() + offset, data, size);
  return ReplaceWith(path, bytes);
}
