// SPDX-License-Identifier: GPL-3.0-or-later
// The part every host shares: sounds rendered at the host's own format,
// console rows trimmed, printer notes handed to the host that shows them.
#include "host/common/host_base.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hosts/host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

class RecordingHost : public HostBase {
 public:
  ToneFormat format;
  std::vector<int16_t> played;
  uint64_t playedMicros = 0;
  size_t playedSegments = 0;
  std::vector<std::string> rows;
  std::vector<std::pair<std::string, bool>> notes;

  bool Open(const std::string& output, const std::string& directory) {
    std::array<std::string, kHostPrinterPorts> outputs;
    outputs.fill("none");
    outputs[0] = output;
    PrinterSinkContext context;
    context.printoutDirectory = directory;
    std::string error;
    return OpenPrinters(outputs, context, &error);
  }

  uint64_t NowMicros() override { return 0; }
  void Pump(machine::Machine&) override {}
  void WaitUntil(machine::Machine&, uint64_t) override {}
  bool QuitRequested() override { return false; }

 protected:
  ToneFormat SoundFormat() override { return format; }
  void PlayTones(const ToneSegment*, size_t count, const std::vector<int16_t>& samples,
                 uint64_t totalMicros) override {
    played = samples;
    playedSegments = count;
    playedMicros = totalMicros;
  }
  void ShowConsoleRow(int row, const std::string& text) override {
    rows.push_back(std::to_string(row) + "|" + text);
  }
  void ShowNote(const std::string& message, bool failed) override { notes.emplace_back(message, failed); }
};

TEST(HostBase, SoundIsRenderedAtTheHostsFormatOrNotAtAll) {
  // 1193182 / 1193 is about 1000 Hz: 10 ms at 8000 samples a second are 80
  // samples, the first half period high.
  const ToneSegment sound[] = {{1193, 10'000}, {0, 5'000}};
  RecordingHost host;
  host.format = {8000, 100};
  host.PlaySound(sound, 2);
  ASSERT_EQ(host.played.size(), 120u);
  EXPECT_EQ(host.played[0], 100);
  EXPECT_EQ(host.played[6], -100);
  EXPECT_EQ(host.played[100], 0);
  EXPECT_EQ(host.playedMicros, 15'000u);
  EXPECT_EQ(host.playedSegments, 2u);
  // Without sound the host still gets the sound's length.
  host.format = {};
  host.PlaySound(sound, 2);
  EXPECT_TRUE(host.played.empty());
  EXPECT_EQ(host.playedMicros, 15'000u);
}

TEST(HostBase, ConsoleRowsLoseTheirTrailingSpaces) {
  RecordingHost host;
  host.ConsoleRowChanged(3, "  text  " + std::string(72, ' '));
  host.ConsoleRowChanged(4, std::string(80, ' '));
  EXPECT_EQ(host.rows, (std::vector<std::string>{"3|  text", "4|"}));
}

TEST(HostBase, PrinterJobsReachTheSinksAndTheirNotesTheHost) {
  const TempDirectory temp("host-base");
  const fs::path& dir = temp.path;
  RecordingHost host;
  ASSERT_TRUE(host.Open("append:" + (dir / "lpt1.prn").string(), dir.string()));
  EXPECT_TRUE(host.PrinterByte(0, 'A'));
  EXPECT_TRUE(host.PrinterByte(1, 'B'));  // LPT2 prints nowhere
  EXPECT_TRUE(host.PrinterJobFinished(1));
  EXPECT_EQ(ReadWholeFile(dir / "lpt1.prn"), "A");
  ASSERT_FALSE(host.notes.empty());
  EXPECT_NE(host.notes[0].first.find("LPT1"), std::string::npos);
  EXPECT_FALSE(host.notes[0].second);
  // A job that cannot be delivered is told as failed.
  RecordingHost broken;
  ASSERT_TRUE(broken.Open("append:" + (dir / "no" / "such" / "file").string(), dir.string()));
  EXPECT_FALSE(broken.PrinterByte(0, 'A'));
  broken.PrinterJobFinished(1);
  ASSERT_EQ(broken.notes.size(), 1u);
  EXPECT_TRUE(broken.notes[0].second);
}

}  // namespace
