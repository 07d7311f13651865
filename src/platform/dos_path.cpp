#include "platform/internal/dos_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// Finds the entry of `dir` whose name matches `component`, preferring an
// exact match.
std::optional<std::string> FindEntry(const fs::path& dir, const std::string& component) {
  std::error_code ec;
  if (fs::exists(dir / component, ec)) return component;
  std::optional<std::string> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (SameIgnoringCase(name, component)) {
      if (!found || name < *found) found = name;  // stable choice among case twins
    }
  }
  return found;
}

bool Within(const fs::path& root, const fs::path& p) {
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
  std::error_code ec;
  const fs::path root = CanonicalBook(bookDirectory);
  if (root.empty()) return std::nullopt;
  fs::path host = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty() || part == "." || part == ".." || IsDosDeviceName(part)) return std::nullopt;
    if (part.find('\0') != std::string::npos) return std::nullopt;
    const bool last = i + 1 == parts.size();
    std::optional<std::string> entry = FindEntry(host, part);
    if (!entry) {
      if (!(last && forCreate)) return std::nullopt;
      entry = part;
    }
    host /= *entry;
  }
  // A link inside the book must not lead out of it.
  const fs::path resolved = fs::weakly_canonical(host, ec);
  if (ec || !Within(root, resolved)) return std::nullopt;
  return host.string();
}
