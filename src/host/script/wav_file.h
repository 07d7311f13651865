// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The script host's tones.wav: mono 8-bit PCM written as the samples come.
// The header goes first with its sizes open, the samples are appended, and
// Close fills the sizes in, so that memory stays flat however long the run.
// The format's sizes are 32-bit: at its limit the file is closed valid and
// later samples are refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

class WavFile {
 public:
  // The most sample bytes a WAV file holds: the RIFF size (36 header bytes
  // after it plus the data) must fit 32 bits; an even count needs no pad.
  static constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36 - 1;

  // Nothing is written before the first sample.
  WavFile(std::string path, uint32_t sampleRate, uint64_t maxDataBytes = kMaxDataBytes)
      : path_(std::move(path)), rate_(sampleRate), maxDataBytes_(maxDataBytes) {}
  ~WavFile() { Close(nullptr); }
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // Appends `count` samples (128 is silence), making the file at the first.
  // Returns how many were taken: fewer once the limit is reached or when
  // the file cannot be written (`error` then says why, once).
  size_t Append(const uint8_t* samples, size_t count, std::string* error);
  // Fills in the sizes and closes the file. False with `error` when the
  // file could not be completed.
  bool Close(std::string* error);

  uint64_t dataBytes() const { return dataBytes_; }
  bool atLimit() const { return dataBytes_ >= maxDataBytes_; }

 private:
  bool Start(std::string* error);

  std::string path_;
  uint32_t rate_;
  uint64_t maxDataBytes_;
  FILE* file_ = nullptr;
  uint64_t dataBytes_ = 0;
  bool failed_ = false;
};
