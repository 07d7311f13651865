// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/internal/dos_path.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s) {
  // toupper is undefined for negative values, which a plain char above 0x7F may be, hence the
  // cast.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool SameIgnoringCase(const char* a, const std::string& b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return !a[i] && i == b.size();
}

struct Entry {
  std::string name;
  bool mayBeLink;  // a link, or of a type the listing does not tell
};

// Finds the entry of `dir` whose name matches `component`, preferring an
// exact match. POSIX calls rather than std::filesystem: every file the
// program opens comes through here, most of them not in the case given.
std::optional<Entry> FindEntry(const std::string& dir, const std::string& component) {
  struct stat st;
  if (::lstat((dir.back() == '/' ? dir + component : dir + '/' + component).c_str(), &st) == 0)
    return Entry{component, S_ISLNK(st.st_mode)};
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return std::nullopt;
  std::optional<Entry> found;
  while (const dirent* entry = ::readdir(listing)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (SameIgnoringCase(name, component)) {
      // the first in byte order: a stable choice among case twins
      if (!found || std::strcmp(name, found->name.c_str()) < 0)
        found = Entry{name, entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN};
    }
  }
  ::closedir(listing);
  return found;
}

// `host` with every link resolved, its last component allowed to be absent
// (a file about to be created); nothing when it cannot be resolved, or when
// the last component is a link to nowhere, which a create would follow.
std::optional<fs::path> Resolved(const std::string& host) {
  char buffer[PATH_MAX];
  if (::realpath(host.c_str(), buffer)) return fs::path(buffer);
  struct stat st;
  if (errno != ENOENT || ::lstat(host.c_str(), &st) == 0) return std::nullopt;
  const size_t slash = host.rfind('/');
  if (slash == std::string::npos || !::realpath(host.substr(0, slash).c_str(), buffer)) return std::nullopt;
  return fs::path(buffer) / host.substr(slash + 1);
}

bool Within(const fs::path& root, const fs::path& p) {
  // Comparing whole components keeps /a/book2 from passing as inside /a/book, as a string prefix
  // test would allow.
  auto r = root.begin(), q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (q == p.end() || *r != *q) return false;
  }
  return true;
}

// The book directory with its links resolved, worked out again only when
// the directory given changes: every file the program opens is looked up
// under it. Empty when it cannot be resolved.
const fs::path& CanonicalBook(const std::string& bookDirectory) {
  static std::string given;
  static fs::path canonical;
  if (bookDirectory != given || canonical.empty()) {
    std::error_code ec;
    canonical = fs::weakly_canonical(fs::path(bookDirectory), ec);
    if (ec) canonical.clear();
    given = bookDirectory;
  }
  return canonical;
}

}  // namespace

bool IsDosDeviceName(const std::string& component) {
  std::string base = Upper(component);
  if (!base.empty() && base.back() == ':') base.pop_back();
  // Cutting at the first dot, then trimming spaces, reduces "prn .txt" to PRN.
  if (const size_t dot = base.find('.'); dot != std::string::npos) base = base.substr(0, dot);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  for (const char* n : kNames)
    if (base == n) return true;
  if (base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
      base[3] <= '9')
    return true;
  return false;
}

std::optional<std::string> MapDosPath(const std::string& bookDirectory, const std::string& dosPath,
                                      bool forCreate) {
  if (dosPath.empty() || bookDirectory.empty()) return std::nullopt;
  if (dosPath[0] == '\\' || dosPath[0] == '/') return std::nullopt;
  if (dosPath.find(':') != std::string::npos) return std::nullopt;
  std::vector<std::string> parts;
  std::string current;
  for (char c : dosPath) {
    if (c == '\\' || c == '/') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  const fs::path& root = CanonicalBook(bookDirectory);
  if (root.empty()) return std::nullopt;
  std::string host = root.string();
  bool throughLink = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty() || part == "." || part == ".." || IsDosDeviceName(part)) return std::nullopt;
    if (part.find('\0') != std::string::npos) return std::nullopt;
    const bool last = i + 1 == parts.size();
    std::optional<Entry> entry = FindEntry(host, part);
    if (!entry) {
      if (!(last && forCreate)) return std::nullopt;
      entry = Entry{part, false};
    }
    throughLink = throughLink || entry->mayBeLink;
    if (host.back() != '/') host += '/';
    host += entry->name;
  }
  // A link inside the book must not lead out of it. Without links the path
  // is the resolved book directory and names that neither climb nor jump.
  if (throughLink) {
    const std::optional<fs::path> resolved = Resolved(host);
    if (!resolved || !Within(root, *resolved)) return std::nullopt;
  }
  return host;
}
