// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/internal/dos_handles.h"
#include "platform/internal/dos_path.h"
#include "platform/internal/platform_state.h"
#include "platform/printer_ports.h"

using namespace platform_detail;

namespace {

// DOS handles 0-4 are the standard devices; files get 5 and up.
constexpr int kFirstFileHandle = 5;
std::map<int, std::FILE*> openFiles;
int nextHandle = kFirstFileHandle;

std::FILE* FileOf(int handle) {
  const auto it = openFiles.find(handle);
  return it == openFiles.end() ? nullptr : it->second;
}

int Register(std::FILE* f) {
  if (!f) return -1;
  while (openFiles.count(nextHandle)) nextHandle = nextHandle >= 0x7FFF ? kFirstFileHandle : nextHandle + 1;
  const int handle = nextHandle++;
  openFiles[handle] = f;
  return handle;
}

std::optional<std::string> Map(const char* path, bool forCreate) {
  if (!path) return std::nullopt;
  return MapDosPath(State().bookDirectory, path, forCreate);
}

// Whether a file may be read from the book's language overlay: its texts,
// never its pictures, demonstrations, printouts, screenshots or .dat records
// (setup, palettes), which every language shares.
bool MayComeFromOverlay(const std::string& path) {
  std::string name;
  for (char c : path) name += char(std::tolower(static_cast<unsigned char>(c)));
  std::replace(name.begin(), name.end(), '/', '\\');
  const std::string first = name.substr(0, name.find('\\'));
  for (const char* folder : {"pictures", "demo", "printouts", "screenshots", "lang"})
    if (name.find('\\') != std::string::npos && first == folder) return false;
  const size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  for (const char* shared : {".dat", ".4pa", ".8pa", ".dem"})
    if (extension == shared) return false;
  return true;
}

// The host path a read of `path` opens: the overlay's copy when the overlay
// holds it as a file, else the book's.
std::optional<std::string> MapForReading(const char* path) {
  if (!path) return std::nullopt;
  const PlatformState& s = State();
  if (!s.overlayFolder.empty() && MayComeFromOverlay(path)) {
    auto host = MapDosPath(s.bookDirectory, s.overlayFolder + "\\" + path, false);
    struct stat st;
    if (host && ::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode)) return host;
  }
  return Map(path, false);
}

// DOS opens files only: a directory, a pipe or a device node where a file
// should be fails to open, as a missing file does. A name not there yet
// passes when it is to be created.
bool IsFileOrAbsent(const std::string& host, bool mayBeAbsent) {
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return mayBeAbsent && (errno == ENOENT || errno == ENOTDIR);
  return S_ISREG(st.st_mode);
}

// The printer port of a character device name, or -1.
int DevicePort(const char* path) {
  std::string name;
  for (const char* p = path; *p; ++p) name += char(std::toupper(static_cast<unsigned char>(*p)));
  if (!name.empty() && name.back() == ':') name.pop_back();
  if (name == "LPT1") return kPortLpt1;
  if (name == "LPT2") return kPortLpt2;
  if (name == "COM1") return kPortCom1;
  if (name == "COM2") return kPortCom2;
  if (name == "PRN") return kPortPrn;
  return -1;
}

// True once a power cut set by a test has happened: the disk is gone.
bool PowerIsCut() { return State().bytesBeforePowerCut == 0; }

// How many of `count` bytes about to be written at the file's position
// reach the disk: on a disk set full by a test, the bytes that lengthen the
// file are taken from its free space; after a power cut, none. Without
// such a test, all of them.
size_t Admit(std::FILE* f, size_t count) {
  PlatformState& s = State();
  size_t admitted = count;
  if (s.diskFreeBytes >= 0) {
    const long here = std::ftell(f);
    std::fseek(f, 0, SEEK_END);
    const long length = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    const int64_t growth =
        here < 0 || length < 0 ? int64_t(count) : std::max<int64_t>(0, here + int64_t(count) - length);
    if (growth <= s.diskFreeBytes) {
      s.diskFreeBytes -= growth;
    } else {
      admitted = count - size_t(growth - s.diskFreeBytes);
      s.diskFreeBytes = 0;
    }
  }
  if (s.bytesBeforePowerCut >= 0) {
    admitted = size_t(std::min<int64_t>(int64_t(admitted), s.bytesBeforePowerCut));
    s.bytesBeforePowerCut -= int64_t(admitted);
  }
  return admitted;
}

}  // namespace

int platform_detail::HostDescriptor(int handle) {
  std::FILE* f = FileOf(handle);
  return f ? fileno(f) : -1;
}

bool platform_detail::WriteThrough(int handle) {
  std::FILE* f = FileOf(handle);
  return f && std::setvbuf(f, nullptr, _IONBF, 0) == 0;
}

bool platform_detail::BookFileExists(const char* path) {
  const auto host = Map(path, false);
  return host && IsFileOrAbsent(*host, false);
}

int platform_detail::OpenBookFileForReading(const char* path) {
  const auto host = Map(path, false);
  if (!host || !IsFileOrAbsent(*host, false)) return -1;
  return Register(std::fopen(host->c_str(), "rb"));
}

struct DosStream {
  std::FILE* file = nullptr;
  int devicePort = -1;  // a character device instead of a file
  bool text = false;    // text mode: CR LF on disk, LF in memory
};

int DosOpenFile(const char* path, DosAccess access) {
  const auto host = access == DosAccess::kRead ? MapForReading(path) : Map(path, false);
  if (!host || !IsFileOrAbsent(*host, false)) return -1;
  return Register(std::fopen(host->c_str(), access == DosAccess::kRead ? "rb" : "r+b"));
}

int DosCreateFile(const char* path) {
  const auto host = Map(path, true);
  if (!host || !IsFileOrAbsent(*host, true) || PowerIsCut()) return -1;
  ++state.workCount;
  return Register(std::fopen(host->c_str(), "w+b"));
}

uint32_t DosFileLength(int handle) {
  std::FILE* f = FileOf(handle);
  if (!f) return 0;
  const long here = std::ftell(f);
  std::fseek(f, 0, SEEK_END);
  const long length = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return length < 0 ? 0 : uint32_t(length);
}

uint16_t DosReadFile(int handle, void* buffer, uint16_t count) {
  std::FILE* f = FileOf(handle);
  if (!f || !buffer) return 0;
  std::fseek(f, 0, SEEK_CUR);  // switching from writing to reading needs a seek
  return uint16_t(std::fread(buffer, 1, count, f));
}

uint16_t DosWriteFile(int handle, const void* buffer, uint16_t count) {
  std::FILE* f = FileOf(handle);
  if (!f || !buffer) return 0;
  ++state.workCount;
  std::fseek(f, 0, SEEK_CUR);
  return uint16_t(std::fwrite(buffer, 1, Admit(f, count), f));
}

bool DosCommitFile(int handle) {
  std::FILE* f = FileOf(handle);
  return f && std::fflush(f) == 0 && !std::ferror(f) && fsync(fileno(f)) == 0;
}

bool DosSeekFile(int handle, uint32_t position) {
  std::FILE* f = FileOf(handle);
  return f && std::fseek(f, long(position), SEEK_SET) == 0;
}

bool DosCloseFile(int handle) {
  std::FILE* f = FileOf(handle);
  if (!f) return false;
  openFiles.erase(handle);
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  return std::fclose(f) == 0 && flushed;
}

bool DosFileExists(const char* path) {
  const auto host = MapForReading(path);
  return host && IsFileOrAbsent(*host, false);
}

bool DosRenameFile(const char* from, const char* to) {
  const auto a = Map(from, false);
  const auto b = Map(to, true);
  if (!a || !b || PowerIsCut()) return false;
  ++state.workCount;
  if (std::rename(a->c_str(), b->c_str()) != 0) return false;
  // The new name is only safe on the disk once its directory is written.
  const int directory =
      open(std::filesystem::path(*b).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return true;
}

bool DosDeleteFile(const char* path) {
  const auto host = Map(path, false);
  // DOS deletes files only; std::remove would take an empty directory too.
  return host && IsFileOrAbsent(*host, false) && !PowerIsCut() && ::unlink(host->c_str()) == 0;
}

DosStream* DosOpenStream(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  const bool binary = std::strchr(mode, 'b') != nullptr;
  const int port = DevicePort(path);
  if (port >= 0) {
    if (mode[0] != 'w' && mode[0] != 'a') return nullptr;
    auto* s = new DosStream;
    s->devicePort = port;
    s->text = !binary;
    return s;
  }
  const bool creating = mode[0] == 'w' || mode[0] == 'a';
  const bool readOnly = mode[0] == 'r' && !std::strchr(mode, '+');
  const auto host = readOnly ? MapForReading(path) : Map(path, creating);
  if (!host || !IsFileOrAbsent(*host, creating) || (creating && PowerIsCut())) return nullptr;
  std::string hostMode;
  hostMode += mode[0];
  if (std::strchr(mode, '+')) hostMode += '+';
  hostMode += 'b';
  std::FILE* f = std::fopen(host->c_str(), hostMode.c_str());
  if (!f) return nullptr;
  if (creating) ++state.workCount;
  auto* s = new DosStream;
  s->file = f;
  s->text = !binary;
  return s;
}

size_t DosStreamRead(void* buffer, size_t itemSize, size_t count, DosStream* stream) {
  if (!stream || !stream->file || !buffer || itemSize == 0) return 0;
  return std::fread(buffer, itemSize, count, stream->file);
}

namespace {
bool PutByte(DosStream* s, uint8_t byte, size_t* room) {
  if (s->devicePort >= 0) {
    switch (s->devicePort) {
      case kPortLpt1:
        BiosPrinterSend(0, byte);
        break;
      case kPortLpt2:
        BiosPrinterSend(1, byte);
        break;
      case kPortCom1:
        BiosSerialSend(0, byte);
        break;
      case kPortCom2:
        BiosSerialSend(1, byte);
        break;
      default:
        DosPrinterOutput(byte);
        break;
    }
    return true;
  }
  if (*room == 0) return false;
  --*room;
  return std::fputc(byte, s->file) != EOF;
}
}  // namespace

size_t DosStreamWrite(const void* buffer, size_t itemSize, size_t count, DosStream* stream) {
  if (!stream || !buffer || itemSize == 0) return 0;
  ++state.workCount;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  size_t room = SIZE_MAX;
  if (stream->file) {
    // Text streams send each line feed as carriage return and line feed.
    const size_t total = itemSize * count;
    const size_t lineFeeds = stream->text ? size_t(std::count(bytes, bytes + total, uint8_t('\n'))) : 0;
    room = Admit(stream->file, total + lineFeeds);
  }
  for (size_t item = 0; item < count; ++item) {
    for (size_t i = 0; i < itemSize; ++i) {
      const uint8_t b = bytes[item * itemSize + i];
      if (stream->text && b == '\n' && !PutByte(stream, '\r', &room)) return item;
      if (!PutByte(stream, b, &room)) return item;
    }
  }
  return count;
}

bool DosStreamWriteText(const char* text, DosStream* stream) {
  if (!text) return false;
  const size_t n = std::strlen(text);
  return DosStreamWrite(text, 1, n, stream) == n;
}

char* DosStreamReadLine(char* buffer, int size, DosStream* stream) {
  if (!stream || !stream->file || !buffer || size <= 0) return nullptr;
  int used = 0;
  while (used < size - 1) {
    int c = std::fgetc(stream->file);
    if (c == EOF) break;
    if (stream->text && c == '\r') {
      const int next = std::fgetc(stream->file);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, stream->file);
    }
    buffer[used++] = char(c);
    if (c == '\n') break;
  }
  if (used == 0) return nullptr;
  buffer[used] = '\0';
  return buffer;
}

bool DosCloseStream(DosStream* stream) {
  if (!stream) return false;
  bool ok = true;
  if (stream->file) {
    ok = std::fflush(stream->file) == 0 && !std::ferror(stream->file);
    ok = std::fclose(stream->file) == 0 && ok;
  }
  delete stream;
  return ok;
}
