// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/book_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Replaces, adds and removes a book's files as one change, and holds the small read and listing
// helpers used around it. A BookChange only collects paths and bytes until Commit, which writes
// and syncs every temporary copy, then renames them into place one by one in the order they were
// staged. Old files stay reachable under a second name until the last rename has succeeded, so a
// failure before that can be rolled back. The fault settings here are shared by the whole process
// and let tests stop a chosen step.
BookFileFaults faults;

// One operation on the storage; false (with errno set) where a test's
// fault stops it.
bool StepAllowed() {
  // A negative count means no fault is set. The count passes from 0 to -1 as the fault fires, so
  // it fires once and later steps run normally: with 2, two steps pass and the third fails with
  // EIO.
  if (faults.failAtStep < 0) return true;
  if (faults.failAtStep-- == 0) {
    errno = EIO;
    return false;
  }
  return true;
}

// Reads errno, so it must be called before anything else can change it.
std::string Reason(const std::string& what, const std::string& path) {
  return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", so the result can always be
// opened as a directory name.
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary copy beside a file, and the link that keeps the old file
// until the change is made.
std::string TemporaryOf(const std::string& path) { return path + ".tmp"; }
std::string KeptOf(const std::string& path) { return path + ".old"; }

// Writes `path` (the temporary copy of `shown`, which messages name).
bool WriteSynced(const std::string& path, const std::string& shown, const std::vector<uint8_t>& bytes,
                 std::string* error) {
  if (!StepAllowed()) {
    *error = Reason("write", shown);
    return false;
  }
  // A copy that a crash left behind goes first; a link standing there is
  // removed, never written through.
  ::unlink(path.c_str());
  // O_EXCL makes the open fail if anything has appeared at the name since the unlink, and
  // O_NOFOLLOW refuses a link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = Reason("write", shown);
    return false;
  }
  size_t done = 0;
  bool ok = true;
  // Empty content skips the loop, but the file is still created and synced. A short write just
  // moves `done` on, and the rest goes in the next round.
  while (ok && done < bytes.size()) {
    size_t piece = std::min<size_t>(bytes.size() - done, 1 << 16);
    if (!StepAllowed()) {
      ok = false;
      break;
    }
    if (faults.freeBytes >= 0) {
      if (faults.freeBytes == 0) {
        errno = ENOSPC;
        ok = false;
        break;
      }
      // The simulated disk takes what still fits before it fails, as a real one may: with 100
      // bytes free and 150 to write, 100 are written and the next round ends in ENOSPC. The
      // allowance is not reset between files.
      piece = std::min<size_t>(piece, size_t(faults.freeBytes));
    }
    const ssize_t n = ::write(fd, bytes.data() + done, piece);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      // A write of no bytes sets no errno, so one is supplied for the message.
      if (n == 0) errno = ENOSPC;
      ok = false;
      break;
    }
    if (faults.freeBytes >= 0) faults.freeBytes -= n;
    done += size_t(n);
  }
  // The sync must succeed before Commit may rename the copy, or a crash could leave the final name
  // on content that never reached the disk.
  if (ok && (!StepAllowed() || ::fsync(fd) != 0)) ok = false;
  // The close below could overwrite the errno of an earlier failure. It is restored unless the
  // close itself is the first thing to fail, in which case its own errno is reported.
  const int savedErrno = errno;
  if (::close(fd) != 0 && ok)
    ok = false;
  else
    errno = savedErrno;
  if (!ok) {
    *error = Reason("write", shown);
    ::unlink(path.c_str());
  }
  return ok;
}

// Makes renames and removals in the directory durable. Failures are ignored, because by then the
// change has been made or undone.
void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SetBookFileFaults(const BookFileFaults& f) { faults = f; }

bool ReadWholeBookFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                       size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = Reason("read", path);
    return false;
  }
  struct stat st;
  // Checking the open descriptor rather than the path ensures that the file examined is the file
  // read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    *error = Reason("read", path);
    return false;
  }
  if (uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    *error = path + " is too large (" + std::to_string(st.st_size) + " bytes, at most " +
             std::to_string(maxBytes) + ")";
    return false;
  }
  bytes->clear();
  uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = Reason("read", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes->insert(bytes->end(), buffer, buffer + n);
  }
  ::close(fd);
  return true;
}

// Uses lstat, so a link counts as present even when its target is missing.
bool BookPathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing)) {
    struct stat st;
    const std::string name = entry->d_name;
    // stat follows links, so a link to a plain file is listed, while "." and ".." drop out as
    // directories.
    if (::stat((directory + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

void BookChange::Write(const std::string& path, std::vector<uint8_t> bytes) {
  // Nothing touches the disk yet. Stage each path once per change, since its temporary and kept
  // names depend on the path alone.
  writes_.push_back({path, std::move(bytes)});
}

void BookChange::Write(const std::string& path, const std::string& text) {
  Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void BookChange::Remove(const std::string& path) { removals_.push_back(path); }

bool BookChange::Commit(std::string* error) {
  // Everything new is on the disk before anything is put in place.
  bool ok = true;
  for (size_t i = 0; ok && i < writes_.size(); ++i)
    ok = WriteSynced(TemporaryOf(writes_[i].path), writes_[i].path, writes_[i].bytes, error);
  // Each file in place, an old one kept under a second name until the end.
  struct Placed {
    const std::string* path;
    bool keptOld;
  };
  std::vector<Placed> placed;
  for (size_t i = 0; ok && i < writes_.size(); ++i) {
    const std::string& path = writes_[i].path;
    bool keep = BookPathExists(path);
    if (keep) {
      ::unlink(KeptOf(path).c_str());
      // A hard link leaves the old file at its own name as well, so the rename below replaces it
      // in one step and the path is never missing in between.
      if (!StepAllowed() || ::link(path.c_str(), KeptOf(path).c_str()) != 0) {
        *error = Reason("replace", path);
        ok = false;
        break;
      }
    }
    if (!StepAllowed() || ::rename(TemporaryOf(path).c_str(), path.c_str()) != 0) {
      *error = Reason("replace", path);
      // This file has not been added to `placed`, so the rollback below will not deal with its
      // kept link.
      if (keep) ::unlink(KeptOf(path).c_str());
      ok = false;
      break;
    }
    placed.push_back({&path, keep});
  }
  if (!ok) {
    // Back as it was: the old files return over the new ones, new files go.
    for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
      // Renaming the kept link back restores the old file over the new one. A path that held
      // nothing before is simply emptied again.
      if (p->keptOld)
        ::rename(KeptOf(*p->path).c_str(), p->path->c_str());
      else
        ::unlink(p->path->c_str());
    }
    for (const Staged& s : writes_) ::unlink(TemporaryOf(s.path).c_str());
    for (const Staged& s : writes_) SyncDirectory(DirectoryOf(s.path));
    return false;
  }
  // Past this point there is no rollback, so the kept links can go.
  for (const Placed& p : placed)
    if (p.keptOld) ::unlink(KeptOf(*p.path).c_str());
  // Files no longer wanted go last: failing to remove one loses nothing.
  for (const std::string& path : removals_) ::unlink(path.c_str());
  for (const Staged& s : writes_) SyncDirectory(DirectoryOf(s.path));
  for (const std::string& path : removals_) SyncDirectory(DirectoryOf(path));
  return true;
}
