// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/files/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// Carries out the steps that put a file on the disk under its name. The part file is made afresh,
// and PublishPart syncs it, renames it and syncs its folder, asking the seam before each step. The
// seam is one function shared by the whole process, and failures are passed on through errno.
SaveStepSeam& Seam() {
  static SaveStepSeam seam;
  return seam;
}

bool SyncDescriptorOf(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // close may change errno, and the callers report the reason fsync gave.
  const int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return synced;
}

}  // namespace

void SetSaveStepSeam(SaveStepSeam seam) { Seam() = std::move(seam); }

bool SaveStepAllowed(SaveStep step, const std::string& path) {
  if (!Seam() || Seam()(step, path)) return true;
  errno = EIO;
  return false;
}

std::string PartNameOf(const std::string& path) { return path + ".part"; }

int CreatePartFile(const std::string& part) {
  if (!SaveStepAllowed(SaveStep::kWrite, part)) return -1;
  ::unlink(part.c_str());
  // O_EXCL makes the open fail if something took the name after the unlink.
  return ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

std::FILE* CreateOwnFile(const std::string& path) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) ::close(fd);
  return file;
}

bool SyncFile(const std::string& path) {
  return SaveStepAllowed(SaveStep::kSyncFile, path) && SyncDescriptorOf(path, O_RDONLY | O_NOFOLLOW);
}

bool SyncFolderOf(const std::string& path) {
  if (!SaveStepAllowed(SaveStep::kSyncFolder, path)) return false;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "page.pdf" has no parent path; its folder is the current one.
  if (folder.empty()) folder = ".";
  return SyncDescriptorOf(folder.string(), O_RDONLY | O_DIRECTORY);
}

bool PublishPart(const std::string& part, const std::string& path, std::string* error) {
  // The order matters: renaming before the bytes are synced could leave the name on an incomplete
  // file after a power cut.
  const bool published = SyncFile(part) && SaveStepAllowed(SaveStep::kName, path) &&
                         std::rename(part.c_str(), path.c_str()) == 0 && SyncFolderOf(path);
  if (!published && error) *error = "cannot save " + path + ": " + std::strerror(errno);
  return published;
}
