// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration hook on a bare machine with a virtual clock: the keys
// F4, F5 and F6, the words a recording writes, playback one record a tick,
// the idle start, and the data and files that are not as they should be.
#include "demo/demonstration.h"

#include <filesystem>
#include <string>
#include <vector>

#include "colouring/palette.h"
#include "demo/demo_hook.h"
#include "demo/demo_scenario.h"
#include "input/event_queue.h"
#include "input/pointer.h"
#include "platform/bios_video.h"
#include "platform/hosting/platform_install.h"
#include "platform/memory.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
#include "resources/program_options.h"
#include "support/test_platform.h"

namespace {

constexpr uint64_t kMicrosPerTick = 54925;
constexpr uint16_t kF4 = 62, kF5 = 63, kF6 = 64;
using Words = std::vector<uint16_t>;

class DemoHookTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    machine::MachineConfig config;
    config.initialTicks = 1000;
    Reconfigure(config);
    BiosSetVideoMode(1);  // 40-column text: the counters land in B800
    CurrentInput.pointerX = 100;
    CurrentInput.pointerY = 100;
    pictureCatalog.pictureCount = 1;
    pictureCatalog.fileName[0] = "BOXES";
    pictureCatalog.title[0] = "Boxes";
    pictureCatalog.currentPicture = 0;
    // Half a tick in, so that whole-tick steps never sit on a tick's edge.
    host.nowMicros += kMicrosPerTick / 2;
  }

  void Ticks(int n) { host.nowMicros += uint64_t(n) * kMicrosPerTick; }
  void Load(const std::string& bytes) {
    WriteBookFile("demo/T.dem", bytes);
    LoadDemonstration("demo\\T.dem");
  }
  // One consume that found nothing, or the given event, then the hook.
  void Idle() {
    CurrentInput.eventBits = 0;
    DemoHook();
  }
  void Pointer(uint16_t bits, uint16_t buttons, int16_t x, int16_t y) {
    CurrentInput = {bits, buttons, x, y, CurrentInput.keyCode, CurrentInput.keyExtended};
    DemoHook();
  }
  void Key(uint16_t code, uint16_t extended) {
    CurrentInput.eventBits = kKeyEventBits;
    CurrentInput.keyCode = code;
    CurrentInput.keyExtended = extended;
    DemoHook();
  }
  Words SavedWords() const {
    const std::string bytes = ReadBookFile("demo/BOXES.dem");
    Words words;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      words.push_back(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return words;
  }
  void MakeDemoDirectory() { std::filesystem::create_directories(bookDir / "demo"); }
  long ReadOffset() const { return long(demoPosition - demoBuffer); }
  std::string TextRow(int row, int length) const {
    std::string text;
    for (int column = 0; column < length; ++column)
      text += char(PeekByte(0xB800, uint16_t((row * 40 + column) * 2)));
    return text;
  }
};

}  // namespace

TEST_F(DemoHookTest, PlaybackGivesOutOneRecordATickAndIdlesAtTheEnd) {
  programOptions.demoMode = 1;
  Load(DemoBytes({0x0001, 0, 100, 50, 0x0100, 27, 0, 0x0002, 1, 60, 70, 0xFFFF}));
  StartPlayback();
  ASSERT_EQ(playing, 1);

  Ticks(1);
  Idle();
  EXPECT_EQ(CurrentInput.eventBits, 0x0001);
  EXPECT_EQ(CurrentInput.buttons, 0);
  EXPECT_EQ(CurrentInput.pointerX, 100);
  EXPECT_EQ(CurrentInput.pointerY, 50);
  Idle();  // the same tick: nothing more
  EXPECT_EQ(CurrentInput.eventBits, 0);

  Ticks(1);
  Idle();
  EXPECT_EQ(CurrentInput.eventBits, kKeyEventBits);
  EXPECT_EQ(CurrentInput.keyCode, 27);
  EXPECT_EQ(CurrentInput.keyExtended, 0);

  Ticks(1);
  Idle();
  EXPECT_EQ(CurrentInput.eventBits, 0x0002);
  EXPECT_EQ(CurrentInput.buttons, 1);
  EXPECT_EQ(CurrentInput.pointerX, 60);
  EXPECT_EQ(CurrentInput.pointerY, 70);

  for (int i = 0; i < 5; ++i) {
    Ticks(1);
    Idle();
    EXPECT_EQ(CurrentInput.eventBits, 0);
  }
  EXPECT_EQ(playing, 1);
  EXPECT_EQ(ReadOffset(), 22) << "the read position stays on the end word";
}

// 0, 5: the step that reads the pause and five more pass before the next record.
TEST_F(DemoHookTest, PauseWaitsItsStepsBeforeTheNextRecord) {
  programOptions.demoMode = 1;
  Load(DemoBytes({0, 5, 0x0001, 0, 100, 50, 0xFFFF}));
  StartPlayback();
  int steps = 0;
  do {
    Ticks(1);
    Idle();
    ++steps;
  } while (CurrentInput.eventBits == 0 && steps < 20);
  EXPECT_EQ(steps, 7);
}

struct EndCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndOfData : public DemoHookTest, public ::testing::WithParamInterface<EndCase> {};

// Without an end word, or with a record cut short, the data's end is the
// end: the complete records play, nothing is read past the data.
TEST_P(EndOfData, PlaysTheWholeRecordsThenIdles) {
  programOptions.demoMode = 1;
  Load(GetParam().bytes);
  StartPlayback();
  Ticks(1);
  Idle();
  EXPECT_EQ(CurrentInput.eventBits, 0x0001);
  for (int i = 0; i < 5; ++i) {
    Ticks(1);
    Idle();
    EXPECT_EQ(CurrentInput.eventBits, 0) << "step " << i;
  }
  EXPECT_EQ(playing, 1);
  EXPECT_LE(uint32_t(ReadOffset()), LoadedDemonstrationBytes());
}

INSTANTIATE_TEST_SUITE_P(
    Demo, EndOfData,
    ::testing::Values(EndCase{"NoEndWord", DemoBytes({0x0001, 0, 100, 50})},
                      EndCase{"PressCutShort", DemoBytes({0x0001, 0, 100, 50, 0x0002, 1})},
                      EndCase{"PauseWithoutItsLength", DemoBytes({0x0001, 0, 100, 50, 0})},
                      EndCase{"OddByte", DemoBytes({0x0001, 0, 100, 50}) + "\x02"}),
    [](const auto& info) { return std::string(info.param.name); });

// A real event ends the playback and goes on to the program; the
// demonstration starts again by itself once 1080 ticks have passed.
TEST_F(DemoHookTest, RealEventStopsPlaybackWhichStartsAgainAfterTheIdleWait) {
  programOptions.demoMode = 1;
  Load(DemoBytes({0, 100, 0xFFFF}));
  StartPlayback();
  Ticks(1);
  Pointer(kPointerMoved, 0, 150, 90);
  EXPECT_EQ(playing, 0);
  EXPECT_EQ(CurrentInput.eventBits, kPointerMoved);
  EXPECT_EQ(CurrentInput.pointerX, 150);

  Ticks(kIdleStartTicks);
  Idle();
  EXPECT_EQ(playing, 0);
  Ticks(1);
  Idle();
  EXPECT_EQ(playing, 1);
  EXPECT_EQ(ReadOffset(), 0);
}

struct KeyCase {
  const char* name;
  uint16_t key;
  int16_t demoMode, recordMode;
  bool recordingBefore;
  bool taken;
  uint16_t recordingAfter, playingAfter;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DemoKeys : public DemoHookTest, public ::testing::WithParamInterface<KeyCase> {};

// Each key works only with its switch; without it the key goes on to the
// program (which sounds the error tone), and the hook does nothing else.
TEST_P(DemoKeys, KeyActsOnlyWithItsSwitch) {
  const KeyCase& c = GetParam();
  programOptions.demoMode = c.demoMode;
  programOptions.recordMode = c.recordMode;
  Load(DemoBytes({0x0001, 0, 100, 50, 0xFFFF}));
  if (c.recordingBefore) StartRecording();
  Key(c.key, 1);
  EXPECT_EQ(CurrentInput.keyCode, c.taken ? 0 : c.key);
  EXPECT_EQ(CurrentInput.eventBits, c.taken ? 0 : kKeyEventBits);
  EXPECT_EQ(recording, c.recordingAfter);
  EXPECT_EQ(playing, c.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoKeys,
                         ::testing::Values(KeyCase{"F4WithoutRecordSwitch", kF4, 1, 0, false, false, 0, 0},
                                           KeyCase{"F4StartsRecording", kF4, 0, 1, false, true, 1, 0},
                                           KeyCase{"F4WhileRecordingGoesOn", kF4, 0, 1, true, true, 1, 0},
                                           KeyCase{"F5WithoutRecordSwitch", kF5, 1, 0, false, false, 0, 0},
                                           KeyCase{"F5StopsRecording", kF5, 0, 1, true, true, 0, 0},
                                           KeyCase{"F6WithoutDemoSwitch", kF6, 0, 1, false, false, 0, 0},
                                           KeyCase{"F6Plays", kF6, 1, 0, false, true, 0, 1},
                                           KeyCase{"F6EndsRecordingAndPlaysIt", kF6, 1, 1, true, true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unused F4 stays in the key fields, and until another key comes the
// hook runs none of its later steps: the playback does not move on.
TEST_F(DemoHookTest, UnusedDemoKeyHoldsThePlaybackUntilAnotherKey) {
  programOptions.demoMode = 1;
  Load(DemoBytes({0x0001, 0, 100, 50, 0xFFFF}));
  StartPlayback();
  Key(kF4, 1);
  Ticks(1);
  Idle();
  EXPECT_EQ(ReadOffset(), 0);
  Key('x', 0);  // a real key: stops the playback
  EXPECT_EQ(playing, 0);
}

// F4, a pause, a press, two movements in one tick, typing into a label and
// F5: the pause in units of three ticks before the press, one movement, no
// pause while the label takes text, the end word.
TEST_F(DemoHookTest, RecordingWritesPausesEventsAndTheEndWord) {
  MakeDemoDirectory();
  programOptions.recordMode = 1;
  Key(kF4, 1);
  ASSERT_EQ(recording, 1);
  for (int i = 0; i < 10; ++i) {
    Ticks(1);
    Idle();
  }
  Pointer(kLeftPressed, 1, 60, 70);
  EXPECT_EQ(TextRow(0, 2), "5 ") << "the count of words before the last";
  EXPECT_EQ(TextRow(1, 2), "46") << "the last word, 70";
  Ticks(1);
  Pointer(kPointerMoved, 1, 61, 70);
  Pointer(kPointerMoved, 1, 62, 70);
  labelOpen = 1;
  for (int i = 0; i < 10; ++i) {
    Ticks(1);
    Idle();
  }
  Key('a', 0);
  labelOpen = 0;
  const size_t soundsBefore = host.sounds.size();
  Key(kF5, 1);
  EXPECT_EQ(recording, 0);
  EXPECT_EQ(host.sounds.size(), soundsBefore) << "a saved recording sounds nothing";
  EXPECT_EQ(SavedWords(), (Words{0, 4, 0x0002, 1, 60, 70, 0x0001, 1, 61, 70, 0x0100, 'a', 0, 0xFFFF}));
  // The recording is now the loaded demonstration.
  EXPECT_EQ(LoadedDemonstrationBytes(), 28u);
}

// Past 32001 words each further word is dropped with the error tone; the
// file then holds 32001 words and the end word.
TEST_F(DemoHookTest, FullRecordingDropsWordsWithTheErrorTone) {
  MakeDemoDirectory();
  StartRecording();
  recording = 1;
  for (int i = 0; i < kMaxRecordedWords; ++i) RecordWord(uint16_t(i));
  const size_t soundsBefore = host.sounds.size();
  RecordWord(0x1111);
  const size_t soundsOfOne = host.sounds.size() - soundsBefore;
  RecordWord(0x2222);
  EXPECT_GT(soundsOfOne, 0u);
  EXPECT_EQ(host.sounds.size(), soundsBefore + 2 * soundsOfOne);
  StopAndSaveRecording();
  const Words words = SavedWords();
  ASSERT_EQ(words.size(), 32002u);
  EXPECT_EQ(words[32000], 32000);
  EXPECT_EQ(words[32001], 0xFFFF);
}

// A picture load releases demoBuffer and may load another demonstration
// into it; the recording keeps its own block and goes on unharmed.
TEST_F(DemoHookTest, RecordingGoesOnAcrossAPictureLoad) {
  MakeDemoDirectory();
  programOptions.recordMode = 1;
  programOptions.demoMode = 1;
  Key(kF4, 1);
  Pointer(kLeftPressed, 1, 60, 70);
  // What the picture loader does with demoMode.
  ReleaseFarBlock(demoBuffer);
  demoBuffer = nullptr;
  Load(DemoBytes({0x0001, 0, 200, 100, 0xFFFF}));
  Pointer(kLeftReleased, 0, 60, 70);
  Key(kF5, 1);
  EXPECT_EQ(SavedWords(), (Words{0x0002, 1, 60, 70, 0x0004, 0, 60, 70, 0xFFFF}));
  EXPECT_EQ(LoadedDemonstrationBytes(), 18u);
}

// A recording whose file cannot be created is told (the error tone and the
// file's name at the top-left corner) and stays loaded, so F6 still plays it.
TEST_F(DemoHookTest, RecordingThatCannotBeSavedIsToldAndKept) {
  programOptions.recordMode = 1;
  Key(kF4, 1);
  Pointer(kLeftPressed, 1, 60, 70);
  const size_t soundsBefore = host.sounds.size();
  Key(kF5, 1);  // the book has no demo directory
  EXPECT_FALSE(BookFileExists("demo/BOXES.dem"));
  EXPECT_GT(host.sounds.size(), soundsBefore);
  EXPECT_EQ(TextRow(0, 24), "demo\\BOXES.dem-not saved");
  EXPECT_EQ(LoadedDemonstrationBytes(), 10u);
}

// A recording saved on a full disk leaves the old demonstration whole, at
// whatever byte the disk runs out, and says it was not saved.
TEST_F(DemoHookTest, RecordingOnAFullDiskKeepsTheOldDemonstration) {
  MakeDemoDirectory();
  programOptions.recordMode = 1;
  const std::string old = "\x01\x00\x00\x00\x64\x00\x32\x00\xff\xff";
  for (long long freeBytes = 0; freeBytes < 10; ++freeBytes) {
    SCOPED_TRACE(freeBytes);
    WriteBookFile("demo/BOXES.dem", old);
    Key(kF4, 1);
    Pointer(kLeftPressed, 1, 60, 70);
    SetDiskFreeBytes(freeBytes);
    Key(kF5, 1);  // the new file takes 10 bytes
    SetDiskFreeBytes(-1);
    EXPECT_EQ(ReadBookFile("demo/BOXES.dem"), old);
    EXPECT_FALSE(BookFileExists("demo/BOXES.tmp"));
    EXPECT_EQ(TextRow(0, 24), "demo\\BOXES.dem-not saved");
  }
  Key(kF4, 1);
  Pointer(kLeftPressed, 1, 60, 70);
  SetDiskFreeBytes(10);
  Key(kF5, 1);
  EXPECT_EQ(SavedWords(), (Words{0x0002, 1, 60, 70, 0xFFFF}));
}

TEST_F(DemoHookTest, StampAheadOfTheClockCountsAsLongAgo) {
  const int16_t now = ReadDemoTicks();
  EXPECT_EQ(TicksSince(int16_t(now - 3)), 3);
  EXPECT_EQ(TicksSince(int16_t(now + 5)), 32767);
}

struct LoadFailure {
  const char* name;
  std::string bytes;  // empty: no file at all
  uint32_t farHeapBytes;
  const char* message;
};

void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }

class LoadFailures : public DemoHookTest, public ::testing::WithParamInterface<LoadFailure> {};

// A demonstration that cannot be loaded is named with what went wrong; after
// a key the program ends with status 1.
TEST_P(LoadFailures, NamesTheFileWaitsForAKeyAndEnds) {
  const LoadFailure& c = GetParam();
  if (!c.bytes.empty()) WriteBookFile("demo/T.dem", c.bytes);
  const uint32_t capacity = farHeapCapacityBytes;
  farHeapCapacityBytes = c.farHeapBytes;
  host.TypeKey(32, 0x39);  // Space (Enter would be taken as a click)
  int status = -1;
  try {
    LoadDemonstration("demo\\T.dem");
  } catch (const ProgramExited& e) {
    status = e.status;
  }
  farHeapCapacityBytes = capacity;
  EXPECT_EQ(status, 1);
  const std::string text = TextRow(0, 40) + TextRow(1, 40);
  EXPECT_NE(text.find(c.message), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Demo, LoadFailures,
    ::testing::Values(LoadFailure{"Missing", "", kDefaultFarHeapBytes, "demo\\T.dem-file not found"},
                      LoadFailure{"LongerThanSixteenBits", std::string(70000, '\0'), kDefaultFarHeapBytes,
                                  "demo\\T.dem-length error"},
                      LoadFailure{"NoFarMemory", DemoBytes({0xFFFF}), 0, "demo\\T.dem-farmalloc error"}),
    [](const auto& info) { return std::string(info.param.name); });
