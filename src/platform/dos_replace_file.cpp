// SPDX-License-Identifier: GPL-3.0-or-later
// Safe saves: a file is never written over in place, so that a full disk,
// a failed write or a power cut in the middle cannot leave it half written.
// The new file takes the old one's owner, group and mode, so that a book
// shared by a group stays writable for all of them; a link stays a link.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/internal/dos_handles.h"
#include "platform/internal/dos_path.h"
#include "platform/internal/platform_state.h"

using namespace platform_detail;

namespace {

// A link may point to another link: a chain longer than this is refused.
constexpr int kMostLinksFollowed = 8;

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
  if (!BookFileExists(path)) return true;
  const int handle = DosOpenFile(path, DosAccess::kReadWrite);
  if (handle < 0) return false;
  DosCloseFile(handle);
  return true;
}

bool WriteAll(int handle, const uint8_t* data, size_t size) {
  while (size > 0) {
    const uint16_t piece = uint16_t(size > 0x8000 ? 0x8000 : size);
    if (DosWriteFile(handle, data, piece) != piece) return false;
    data += piece;
    size -= piece;
  }
  return true;
}

// The new bytes of a file, and the part of them that differs from the old
// file (the rest is the old file's own bytes).
struct Contents {
  const std::vector<uint8_t>& bytes;
  size_t changedFrom, changedTo;
};

// The DOS path, inside the book, of the file a link in the book leads to.
// Nothing when it leads out of the book or nowhere.
std::optional<std::string> LinkTargetInBook(const std::string& host) {
  char buffer[PATH_MAX];
  if (!::realpath(host.c_str(), buffer)) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::weakly_canonical(State().bookDirectory, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path relative = std::filesystem::path(buffer).lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  std::string dosPath;
  for (const auto& part : relative) dosPath += (dosPath.empty() ? "" : "\\") + part.string();
  return dosPath;
}

// Gives the new file at `descriptor` the old file's owner, group and
// permission bits. One who may not give a file away keeps the group where
// the group is one of theirs, and the mode in any case; a group that cannot
// be kept is no reason to lose the save, a mode that cannot is.
bool TakeOwnerAndMode(int descriptor, const struct stat& old) {
  if (::fchown(descriptor, old.st_uid, old.st_gid) != 0 && ::fchown(descriptor, uid_t(-1), old.st_gid) != 0 &&
      errno != EPERM)
    return false;
  // After the change of owner, which clears the set-ID bits.
  struct stat now;
  return ::fchmod(descriptor, old.st_mode & 07777) == 0 && ::fstat(descriptor, &now) == 0 &&
         (now.st_mode & 0777) == (old.st_mode & 0777);
}

// The usual save: a temporary file beside the old one, committed, renamed
// over it.
bool WriteBeside(const char* path, const std::vector<uint8_t>& bytes, const struct stat* old) {
  const std::string temporary = TemporaryNameOf(path);
  int handle = DosCreateFile(temporary.c_str());
  // One left by a save that was cut short, perhaps another user's that
  // this one may not open, is in the way of none.
  if (handle < 0 && DosDeleteFile(temporary.c_str())) handle = DosCreateFile(temporary.c_str());
  if (handle < 0) return false;
  const bool written = (!old || TakeOwnerAndMode(HostDescriptor(handle), *old)) &&
                       WriteAll(handle, bytes.data(), bytes.size()) && DosCommitFile(handle);
  const bool closed = DosCloseFile(handle);
  if (written && closed && DosRenameFile(temporary.c_str(), path)) return true;
  DosDeleteFile(temporary.c_str());
  return false;
}

// A file with other names (hard links) is the same file under each: a new
// file renamed over one name would part it from the others. It is written
// in place and committed. What lengthens it is written first, so that a
// full disk leaves it as it was; what follows overwrites bytes it has and
// needs no room.
bool WriteInPlace(const char* path, const Contents& contents, size_t oldLength) {
  const int handle = DosOpenFile(path, DosAccess::kReadWrite);
  if (handle < 0) return false;
  const int descriptor = HostDescriptor(handle);
  const std::vector<uint8_t>& bytes = contents.bytes;
  bool ok = WriteThrough(handle);
  if (ok && bytes.size() > oldLength) {
    ok = DosSeekFile(handle, uint32_t(oldLength)) &&
         WriteAll(handle, bytes.data() + oldLength, bytes.size() - oldLength) && DosCommitFile(handle);
    if (!ok) {
      (void)::ftruncate(descriptor, off_t(oldLength));
      (void)::fsync(descriptor);
    }
  }
  const size_t from = contents.changedFrom, to = std::min(contents.changedTo, oldLength);
  if (ok && from < to)
    ok = DosSeekFile(handle, uint32_t(from)) && WriteAll(handle, bytes.data() + from, to - from);
  if (ok && bytes.size() < oldLength) ok = ::ftruncate(descriptor, off_t(bytes.size())) == 0;
  ok = ok && DosCommitFile(handle);
  return DosCloseFile(handle) && ok;
}

bool ReplaceWith(const char* path, const Contents& contents, int linksLeft) {
  if (!path || !MayBeWritten(path)) return false;
  const std::optional<std::string> host = MapDosPath(State().bookDirectory, path, true);
  if (!host) return false;
  struct stat old;
  if (::lstat(host->c_str(), &old) != 0) return errno == ENOENT && WriteBeside(path, contents.bytes, nullptr);
  // A link stays a link: the file it leads to is replaced, in its own folder.
  if (S_ISLNK(old.st_mode)) {
    const std::optional<std::string> target = LinkTargetInBook(*host);
    return target && linksLeft > 0 && ReplaceWith(target->c_str(), contents, linksLeft - 1);
  }
  if (!S_ISREG(old.st_mode)) return false;
  if (old.st_nlink > 1) return WriteInPlace(path, contents, size_t(old.st_size));
  return WriteBeside(path, contents.bytes, &old);
}

}  // namespace

bool DosReplaceFile(const char* path, const void* data, uint32_t size) {
  if (!data && size != 0) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const std::vector<uint8_t> whole(bytes, bytes + size);
  return ReplaceWith(path, Contents{whole, 0, whole.size()}, kMostLinksFollowed);
}

bool DosReplaceFileBytes(const char* path, uint32_t offset, const void* data, uint32_t size) {
  const int handle = OpenBookFileForReading(path);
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
  return ReplaceWith(path, Contents{bytes, offset, size_t(offset) + size}, kMostLinksFollowed);
}
