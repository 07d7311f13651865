// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/script/wav_file.h"

#include <cerrno>
#include <cstring>

namespace {

void PutLe(uint8_t* at, uint32_t value, int bytes) {
  // Lowest byte first, whatever the machine's own order: 22050 (0x5622) in four bytes is 22 56 00
  // 00.
  for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * i));
}

// A chunk's four-letter tag (or two), without the text's terminating zero.
template <size_t N>
void PutTag(uint8_t* at, const char (&tag)[N]) {
  for (size_t i = 0; i + 1 < N; ++i) at[i] = uint8_t(tag[i]);
}

// The 44 header bytes for `dataBytes` samples (and a pad byte when odd).
void Header(uint8_t* h, uint32_t rate, uint32_t dataBytes) {
  PutTag(h, "RIFF");
  // Counts what follows this field, with the pad byte: 3 samples give 36 + 3 + 1 = 40. The data
  // chunk's own size below stays 3.
  PutLe(h + 4, 36 + dataBytes + (dataBytes & 1), 4);
  PutTag(h + 8, "WAVEfmt ");
  PutLe(h + 16, 16, 4);
  PutLe(h + 20, 1, 2);  // PCM
  PutLe(h + 22, 1, 2);  // mono
  PutLe(h + 24, rate, 4);
  PutLe(h + 28, rate, 4);  // bytes a second
  PutLe(h + 32, 1, 2);     // bytes a sample
  PutLe(h + 34, 8, 2);     // bits a sample
  PutTag(h + 36, "data");
  PutLe(h + 40, dataBytes, 4);
}

}  // namespace

bool WavFile::Start(std::string* error) {
  file_ = std::fopen(path_.c_str(), "wb");
  uint8_t header[44];
  // Sizes of zero hold the place; Close writes the header again once the count is known.
  Header(header, rate_, 0);
  if (!file_ || std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
    failed_ = true;
    if (error) *error = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

size_t WavFile::Append(const uint8_t* samples, size_t count, std::string* error) {
  if (failed_ || count == 0) return 0;
  // The file is made at the first samples, so a run without sound leaves none.
  if (!file_ && !Start(error)) return 0;
  const uint64_t room = dataBytes_ < maxDataBytes_ ? maxDataBytes_ - dataBytes_ : 0;
  // Takes what still fits: with a limit of 10 and 8 bytes written, 5 samples are cut to 2, and the
  // caller learns it from the return value.
  const size_t take = count < room ? count : size_t(room);
  if (std::fwrite(samples, 1, take, file_) != take) {
    failed_ = true;
    if (error) *error = "cannot write " + path_ + ": " + std::strerror(errno);
    return 0;
  }
  dataBytes_ += take;
  return take;
}

bool WavFile::Close(std::string* error) {
  if (!file_) return !failed_;
  FILE* file = file_;
  // Cleared first, so a second Close touches no file and only repeats the outcome.
  file_ = nullptr;
  uint8_t header[44];
  Header(header, rate_, uint32_t(dataBytes_));
  bool ok = !failed_;
  // The pad byte goes at the end of the data, so it must be written before the seek back to the
  // header.
  if (ok && (dataBytes_ & 1)) ok = std::fputc(0, file) != EOF;
  ok = ok && std::fseek(file, 0, SEEK_SET) == 0 &&
       std::fwrite(header, 1, sizeof header, file) == sizeof header && std::fflush(file) == 0;
  // Kept now because fclose may change errno.
  const int savedErrno = errno;
  if (std::fclose(file) != 0) ok = false;
  // A failure that Start or Append already met is not reported a second time, though the result is
  // still false.
  if (!ok && !failed_ && error) *error = "cannot write " + path_ + ": " + std::strerror(savedErrno);
  failed_ = failed_ || !ok;
  return ok;
}
