// SPDX-License-Identifier: GPL-3.0-or-later
// tones.wav as it is streamed: the header's sizes, the pad byte of an odd
// count, the format's limit, and a file that cannot be made.
#include "host/script/wav_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "hosts/host_test_dirs.h"

namespace {

uint32_t Le32(const std::string& b, size_t at) {
  // Each byte is made unsigned before it is widened; where char is signed, a byte from 0x80 up
  // would otherwise spread ones over the higher bytes.
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

}  // namespace

TEST(WavFile, SizesPadAndLimit) {
  struct Case {
    const char* what;
    uint64_t limit;
    std::vector<size_t> appends;
    std::vector<size_t> taken;
    uint32_t dataBytes;
    size_t fileBytes;  // 0: no file
  };
  // A file is 44 bytes of header, the data, and a pad byte if the data is odd: 3 gives 44 + 3 + 1
  // = 48. With a limit of 5, the appends of 3, 3 and 1 are taken as 3, 2 and 0.
  const Case cases[] = {
      {"no samples, no file", WavFile::kMaxDataBytes, {0}, {0}, 0, 0},
      {"an even count", WavFile::kMaxDataBytes, {4}, {4}, 4, 48},
      {"an odd count is padded", WavFile::kMaxDataBytes, {2, 1}, {2, 1}, 3, 48},
      {"the limit takes what fits and no more", 5, {3, 3, 1}, {3, 2, 0}, 5, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory dir("wav");
    const auto path = dir.path / "tones.wav";
    std::string error;
    {
      // The inner block ends the writer's life before the file is read back.
      WavFile wav(path.string(), 22050, c.limit);
      const std::vector<uint8_t> samples(8, 200);
      for (size_t i = 0; i < c.appends.size(); ++i)
        EXPECT_EQ(wav.Append(samples.data(), c.appends[i], &error), c.taken[i]);
      EXPECT_EQ(wav.atLimit(), c.dataBytes == c.limit);
      EXPECT_TRUE(wav.Close(&error)) << error;
    }
    EXPECT_EQ(error, "");
    // Appending nothing creates no file, and closing still succeeds.
    if (c.fileBytes == 0) {
      EXPECT_FALSE(std::filesystem::exists(path));
      continue;
    }
    const std::string bytes = ReadWholeFile(path);
    // Stops the test here on a wrong size, since the fixed offsets below rely on it.
    ASSERT_EQ(bytes.size(), c.fileBytes);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes but includes the pad, whereas the data size
    // at 40 does not: for 3 bytes they are 40 and 3.
    EXPECT_EQ(Le32(bytes, 4), c.fileBytes - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(bytes, 24), 22050u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Le32(bytes, 40), c.dataBytes);
    EXPECT_EQ(bytes.substr(44, c.dataBytes), std::string(c.dataBytes, char(200)));
  }
}

TEST(WavFile, UnwritableFileIsToldOnce) {
  TempDirectory dir("wav-bad");
  // The directory "missing" is never made, so the file cannot be opened.
  WavFile wav((dir.path / "missing" / "tones.wav").string(), 22050);
  const uint8_t samples[2] = {128, 128};
  std::string error;
  EXPECT_EQ(wav.Append(samples, 2, &error), 0u);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  // Cleared so that a second message would show; the later append takes nothing and stays silent,
  // while Close still reports the failure.
  error.clear();
  EXPECT_EQ(wav.Append(samples, 2, &error), 0u);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(wav.Close(&error));
}
