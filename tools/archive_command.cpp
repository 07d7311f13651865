// tintamo-tool archive: the combined archive, built from files, listed, and
// taken apart again.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bookmaker/book_files.h"
#include "resources/archive_format.h"
#include "tool_command.h"

namespace {

namespace fs = std::filesystem;

// Builds, lists and unpacks combined archives: a two-byte little-endian directory size that counts
// itself, the directory, then the members' data. RunArchive picks the subcommand and hands the
// remaining arguments to Create, List or Extract. List and Extract both start with OpenArchive,
// which loads the whole file and checks the directory size before parsing, and then test each
// member's range with MemberInside. Create and Extract queue their output in a BookChange, so
// Commit comes last, after the members have been checked.
int Usage(FILE* out) {
  std::fputs(Tr("Usage: tintamo-tool archive create OUT FILE...\n"
                "       tintamo-tool archive list ARCHIVE\n"
                "       tintamo-tool archive extract ARCHIVE [-C DIR] [MEMBER...]\n"
                "\n"
                "create   A combined archive of the files, in the order given, each stored\n"
                "         under its own file name (at most 12 characters, such as CAT.4PA;\n"
                "         the program matches names in any letter case). A member holds at\n"
                "         most 65535 bytes.\n"
                "list     The members: name, offset after the directory, length. Members\n"
                "         whose data lies beyond the end of the file are marked.\n"
                "extract  Writes the members (all, or those named) into DIR (default: the\n"
                "         current directory) under their own names. A member whose name\n"
                "         holds a directory part is refused.\n"
                "\n"
                "A picture list names the archive on its first line, '-' and the file name\n"
                "(for example -book.cmb); the pictures and descriptions are then read from it.\n"),
             out);
  // The stream also decides the exit status, so callers can return this result directly: help that
  // was asked for goes to stdout and gives 0, a wrong call goes to stderr and gives 2.
  return out == stdout ? 0 : 2;
}

// Replaces whatever *bytes held. An empty file still returns true with an empty vector, so a
// caller that needs a minimum length must test for it, as OpenArchive does.
bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// A name the program can look up and that stays inside the directory it is
// extracted to.
bool PlainMemberName(const std::string& name) {
  // "." and ".." hold no separator, so they need their own tests; "../X" is caught by its slash.
  // An absolute name must not get through either, because fs::path's / operator would then drop
  // the target directory.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// args[0] is the archive to write, the rest are its members in stored order. The first problem
// ends the run with 1, before anything is queued for writing.
int Create(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage(stderr);
  std::vector<ArchiveInput> members;
  for (size_t i = 1; i < args.size(); ++i) {
    ArchiveInput m;
    m.name = fs::path(args[i]).filename().string();
    if (!ReadWhole(args[i], &m.data)) {
      std::fprintf(stderr, "tintamo-tool archive create: cannot read %s\n", args[i].c_str());
      return 1;
    }
    for (const ArchiveInput& other : members) {
      // Only the file name is stored, so a/CAT.4PA and b/cat.4pa clash. Lookups ignore case and
      // stop at the first match, which would leave the second member out of reach.
      if (strcasecmp(other.name.c_str(), m.name.c_str()) == 0) {
        std::fprintf(stderr, "tintamo-tool archive create: two members are named %s\n", m.name.c_str());
        return 1;
      }
    }
    members.push_back(std::move(m));
  }
  std::vector<uint8_t> archive;
  std::string error;
  if (!BuildArchive(members, &archive, &error)) {
    std::fprintf(stderr, "tintamo-tool archive create: %s\n", error.c_str());
    return 1;
  }
  // Written beside its place and renamed over it: an archive that is there
  // (with a child's colouring in it) stays whole when the write fails.
  BookChange change;
  change.Write(args[0], std::move(archive));
  if (!change.Commit(&error)) {
    std::fprintf(stderr, "tintamo-tool archive create: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// The directory and its members; false when the file is no archive.
bool OpenArchive(const std::string& path, std::vector<uint8_t>* bytes, std::vector<ArchiveMember>* members,
                 size_t* directorySize, const char* command) {
  if (!ReadWhole(path, bytes)) {
    std::fprintf(stderr, "tintamo-tool archive %s: cannot read %s\n", command, path.c_str());
    return false;
  }
  // Both bytes of the size field are read next, so they have to exist.
  if (bytes->size() < 2) {
    std::fprintf(stderr, "tintamo-tool archive %s: %s is too short for an archive\n", command, path.c_str());
    return false;
  }
  *directorySize = size_t((*bytes)[0] | (*bytes)[1] << 8);
  // The lower bound keeps the subtraction below from wrapping around; the upper one keeps the
  // directory parser inside the buffer. Bytes 1E 00 give 30: 28 bytes of directory are parsed and
  // member data starts at byte 30. A size of exactly 2 is an empty directory.
  if (*directorySize < 2 || *directorySize > bytes->size()) {
    std::fprintf(stderr, "tintamo-tool archive %s: %s: the directory size %zu does not fit the file\n",
                 command, path.c_str(), *directorySize);
    return false;
  }
  *members = ListArchiveDirectory(bytes->data() + 2, *directorySize - 2);
  return true;
}

bool MemberInside(const ArchiveMember& m, size_t directorySize, size_t fileSize) {
  // Offsets count from the end of the directory. The sum is made in 64 bits so that a large offset
  // cannot wrap and seem to fit. With a directory of 30, offset 100 and length 50, the file needs
  // at least 180 bytes; ending exactly at its end is allowed.
  return directorySize + uint64_t(m.offset) + m.length <= fileSize;
}

// Members that reach past the end are still listed, but they turn the exit status to 1, so a
// script can notice a cut-off archive without reading the output.
int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage(stderr);
  std::vector<uint8_t> bytes;
  std::vector<ArchiveMember> members;
  size_t directorySize = 0;
  if (!OpenArchive(args[0], &bytes, &members, &directorySize, "list")) return 1;
  int damaged = 0;
  for (const ArchiveMember& m : members) {
    const bool inside = MemberInside(m, directorySize, bytes.size());
    std::printf("%-12s %8u %6u%s\n", m.name.c_str(), unsigned(m.offset), unsigned(m.length),
                inside ? "" : "  (beyond the end of the file)");
    if (!inside) ++damaged;
  }
  std::printf("%zu member%s, directory %zu bytes, file %zu bytes\n", members.size(),
              members.size() == 1 ? "" : "s", directorySize, bytes.size());
  return damaged ? 1 : 0;
}

// Goes through the archive in directory order, whatever the order of the names asked for. A member
// that cannot be taken is reported, counted and passed over; the others are still extracted, and
// the exit status is then 1.
int Extract(const std::vector<std::string>& args) {
  if (args.empty()) return Usage(stderr);
  fs::path dir = ".";
  std::vector<std::string> wanted;
  for (size_t i = 1; i < args.size(); ++i) {
    // Accepted anywhere after the archive name; if it is repeated, the last directory counts.
    if (args[i] == "-C") {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool archive extract", args[i]);
      dir = args[++i];
    } else {
      wanted.push_back(args[i]);
    }
  }
  std::vector<uint8_t> bytes;
  std::vector<ArchiveMember> members;
  size_t directorySize = 0;
  if (!OpenArchive(args[0], &bytes, &members, &directorySize, "extract")) return 1;
  std::vector<bool> found(wanted.size(), false);
  int failures = 0;
  BookChange extracted;
  std::vector<std::string> taken;
  for (const ArchiveMember& m : members) {
    bool take = wanted.empty();
    for (size_t w = 0; w < wanted.size(); ++w) {
      // The loop does not stop at a match: if one member is asked for in two spellings, both must
      // be marked found, or the second would be reported as missing below.
      if (strcasecmp(wanted[w].c_str(), m.name.c_str()) == 0) take = true, found[w] = true;
    }
    if (!take) continue;
    if (std::any_of(taken.begin(), taken.end(),
                    [&](const std::string& t) { return strcasecmp(t.c_str(), m.name.c_str()) == 0; })) {
      std::fprintf(stderr,
                   "tintamo-tool archive extract: member %s is there twice; the program reads the first, "
                   "the later one is skipped\n",
                   m.name.c_str());
      ++failures;
      continue;
    }
    // Noted before the checks that follow, so that when the first of two equal names is refused,
    // the later one is still treated as a duplicate and not extracted in its place.
    taken.push_back(m.name);
    if (!PlainMemberName(m.name)) {
      std::fprintf(stderr, "tintamo-tool archive extract: member '%s' is not a plain file name; skipped\n",
                   m.name.c_str());
      ++failures;
      continue;
    }
    if (!MemberInside(m, directorySize, bytes.size())) {
      std::fprintf(stderr,
                   "tintamo-tool archive extract: member %s lies beyond the end of the file; skipped\n",
                   m.name.c_str());
      ++failures;
      continue;
    }
    const uint8_t* data = bytes.data() + directorySize + m.offset;
    extracted.Write((dir / m.name).string(), std::vector<uint8_t>(data, data + m.length));
  }
  // The members all written, or none: a file of the same name that is there
  // already is replaced whole, never left half written.
  std::error_code ec;
  // The error_code form does not throw, and a directory that already exists is no error.
  fs::create_directories(dir, ec);
  std::string error;
  if (!extracted.Commit(&error)) {
    std::fprintf(stderr, "tintamo-tool archive extract: %s\n", error.c_str());
    ++failures;
  }
  // A member that was found but refused has its mark set, so it is not reported a second time
  // here.
  for (size_t w = 0; w < wanted.size(); ++w) {
    if (!found[w]) {
      std::fprintf(stderr, "tintamo-tool archive extract: no member %s\n", wanted[w].c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}

int RunArchive(const std::vector<std::string>& args) {
  if (args.empty()) return Usage(stderr);
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "--help" || args[0] == "-h") return Usage(stdout);
  if (args[0] == "create") return Create(rest);
  if (args[0] == "list") return List(rest);
  if (args[0] == "extract") return Extract(rest);
  return Usage(stderr);
}

const ToolCommandRegistration kRegistration({"archive",
                                             N_("make a combined archive from files; list or extract one"),
                                             RunArchive});

}  // namespace
