// SPDX-License-Identifier: GPL-3.0-or-later
// Demonstrations as an author makes them and a viewer watches them: F4, a
// click and F5 written word by word, the recording played back on F6 and at
// start, a real key that stops the playback, captions with the label tool,
// and recordings ended by a change of picture.
#include <string>
#include <vector>

#include "demo/demo_scenario.h"

namespace {

using Words = std::vector<uint16_t>;

bool Contains(const Words& words, const Words& part) {
  for (size_t i = 0; i + part.size() <= words.size(); ++i)
    if (Words(words.begin() + long(i), words.begin() + long(i + part.size())) == part) return true;
  return false;
}

// Colour 2 into the top-left box, colour 5 into the bottom-right box.
const std::string kTwoFills = Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) +
                              Click(PaletteX(2), PaletteY(1)) + Click(kBottomRightBoxX, kBottomRightBoxY);

}  // namespace

// With the pointer already in place: a pause, the press, a pause while the
// button is held, the release, and F5's end word.
TEST_F(DemoScenario, ClickRecordedBetweenF4AndF5) {
  WriteBook();
  ASSERT_EQ(Run(kStartWait +
                "move 60 50\nwait 2\nkey F4\nwait 6\npress\nwait 5\nrelease\nwait 2\nkey F5\nwait 2\n"),
            0);
  const Words w = DemoWords("demo/BOXES.dem");
  ASSERT_EQ(w.size(), 13u) << "pause, press, pause, release, end";
  EXPECT_EQ(w[0], 0);
  EXPECT_GE(w[1], 1);
  EXPECT_EQ(Words(w.begin() + 2, w.begin() + 6), (Words{0x0002, 1, 60, 50}));
  EXPECT_EQ(w[6], 0);
  EXPECT_GE(w[7], 1);
  EXPECT_EQ(Words(w.begin() + 8, w.begin() + 12), (Words{0x0004, 0, 60, 50}));
  EXPECT_EQ(w[12], 0xFFFF);
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
}

// The recording, played on F6 after the picture was erased, colours it
// again: the same screen; the file keeps the erased colouring. In a fresh
// run with /DEMO it plays by itself at start, to the same picture.
TEST_F(DemoScenario, RecordingPlaysBackToTheSameColouringOnF6AndAtStart) {
  WriteBook();
  ASSERT_EQ(Run(kStartWait + "key F4\nwait 3\n" + kTwoFills + "wait 4\nkey F5\nwait 2\n" + Take("live.png") +
                "key Alt+e\nwait 4\nkey y\nwait 4\n" + Take("erased.png") + "key F6\nwait 200\n" +
                Take("played.png")),
            0);
  const PngImage live = Shot("live.png"), erased = Shot("erased.png"), played = Shot("played.png");
  EXPECT_FALSE(SameIn(live, erased, 0, 0, 319, 199));
  EXPECT_TRUE(SameIn(live, played, 0, 0, 319, 199));
  // What the playback coloured is not kept: the file holds the erased table.
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 0);

  const std::string recording = BookFile("demo/BOXES.dem");
  ASSERT_FALSE(recording.empty());
  DemoBook fresh;
  fresh.files["demo/BOXES.dem"] = recording;
  WriteBook(fresh);  // the picture without colours again
  ASSERT_EQ(Run(kStartWait + "wait 200\n" + Take("atstart.png")), 0);
  const PngImage atStart = Shot("atstart.png");
  // All but the recording counters, which only the recording run shows.
  EXPECT_TRUE(SameIn(live, atStart, kCountersRight, 0, 319, 199));
  EXPECT_TRUE(SameIn(live, atStart, 0, kCountersBottom, 319, 199));
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 0);
}

struct StopCase {
  const char* name;
  std::string keyAfterFirstFill;
  bool secondBoxFilled;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class PlaybackAndRealKey : public DemoScenario, public ::testing::WithParamInterface<StopCase> {};

// A demonstration takes colour 2, fills one box, pauses for 1000 steps and fills another.
// A real key during the pause ends it: the second box stays white, even
// after the idle wait has started the demonstration again from its start.
TEST_P(PlaybackAndRealKey, RealKeyStopsThePlayback) {
  DemoBook settings;
  settings.files["demo/BOXES.dem"] =
      DemoBytes({0x0002, 1, 130, 175, 0x0004, 0, 130, 175,  // colour 2
                 0x0001, 0, 60,  50,  0x0002, 1, 60,  50,  0x0004, 0, 60,  50,  0,     1000,
                 0x0001, 0, 220, 130, 0x0002, 1, 220, 130, 0x0004, 0, 220, 130, 0xFFFF});
  WriteBook(settings);
  ASSERT_EQ(Run(kStartWait + GetParam().keyAfterFirstFill + "wait 1100\n" + Take("end.png")), 0);
  const PngImage end = Shot("end.png");
  const Rgb paper = PixelAt(end, kTopRightBoxX, kTopRightBoxY);  // never filled
  EXPECT_NE(PixelAt(end, kTopLeftBoxX, kTopLeftBoxY), paper);
  EXPECT_EQ(PixelAt(end, kBottomRightBoxX + 10, kBottomRightBoxY) != paper, GetParam().secondBoxFilled);
}

INSTANTIATE_TEST_SUITE_P(Demo, PlaybackAndRealKey,
                         ::testing::Values(StopCase{"NoKey", "", true},
                                           StopCase{"KeyF8", "key F8\nwait 1\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// F7 while recording: a box dragged with the pointer, "Hi", Enter, "Yo",
// Esc; the next release takes the box away. The keys are in the recording.
TEST_F(DemoScenario, LabelToolTypesLinesIntoABoxUntilEsc) {
  WriteBook();
  ASSERT_EQ(
      Run(kStartWait + "move 250 140\nwait 2\n" + Take("before.png") + "key F4\nwait 2\nkey F7\nwait 2\n" +
          "move 60 40\nwait 1\npress\nwait 1\nmove 160 80\nwait 1\nrelease\nwait 2\n" +
          "type \"Hi\\nYo\"\nwait 2\nkey Esc\nwait 2\nkey z\nwait 2\n" + Take("box.png") + Click(250, 140) +
          "wait 2\n" + Take("gone.png") + "key F5\nwait 2\n"),
      0);
  const PngImage before = Shot("before.png"), box = Shot("box.png"), gone = Shot("gone.png");
  // The box lies 2 pixels inside the press and the release: screen (62, 41) to (158, 79).
  const Rgb white = PixelAt(box, 62, 41);
  EXPECT_EQ(PixelAt(box, 158, 79), white);
  const Rgb fill = PixelAt(box, 150, 70);
  EXPECT_NE(fill, white);
  auto textIn = [&](int y1, int y2) {
    int pixels = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = 70; x < 150; ++x) pixels += PixelAt(box, x, y) != fill;
    return pixels;
  };
  EXPECT_GT(textIn(46, 55), 0) << "first line";
  EXPECT_GT(textIn(56, 65), 0) << "second line, after Enter";
  EXPECT_EQ(textIn(66, 75), 0) << "nothing typed after Esc";
  EXPECT_TRUE(SameIn(before, gone, 0, 24, 319, 167));

  const Words w = DemoWords("demo/BOXES.dem");
  EXPECT_TRUE(Contains(w, {0x0100, 65, 1})) << "F7";
  EXPECT_TRUE(Contains(w, {0x0100, 'H', 0, 0x0100, 'i', 0, 0x0100, 13, 0, 0x0100, 'Y', 0}));
  EXPECT_TRUE(Contains(w, {0x0100, 27, 0}));
}

// Turning the page ends the recording with the key that did it and saves it
// under the picture it was made on.
TEST_F(DemoScenario, ChangeOfPictureEndsAndSavesTheRecording) {
  WriteBook();
  ASSERT_EQ(Run(kStartWait + "key F4\nwait 2\n" + Click(kTopLeftBoxX, kTopLeftBoxY) + "key .\nwait 30\n"), 0);
  const Words w = DemoWords("demo/BOXES.dem");
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(Words(w.end() - 4, w.end()), (Words{0x0100, '.', 0, 0xFFFF}));
  EXPECT_FALSE(BookHas("demo/FRAME.dem"));
}

// F4 while the next picture waits for its load: the load releases the
// demonstration and loads the new picture's own, yet the recording goes on
// and keeps what was done after the load.
TEST_F(DemoScenario, RecordingStartedBeforeAPictureLoadKeepsWhatFollows) {
  DemoBook settings;
  settings.files["demo/FRAME.dem"] = DemoBytes({0, 2000, 0xFFFF});
  WriteBook(settings);
  ASSERT_EQ(
      Run(kStartWait + "key .\nwait 1\nkey F4\nwait 40\nmove 90 90\nwait 2\npress\nwait 1\nrelease\nwait 2\n"
                       "key F5\nwait 2\n"),
      0);
  const Words w = DemoWords("demo/FRAME.dem");
  EXPECT_TRUE(Contains(w, {0x0002, 1, 90, 90}));
  EXPECT_TRUE(Contains(w, {0x0004, 0, 90, 90}));
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w.back(), 0xFFFF);
  EXPECT_EQ(StoredTable("FRAME.4pa", false).fillCount, 1);
}

// A caption that the playback is typing goes at once when a real key stops
// the playback: the key is not typed into it, and no Esc is needed.
TEST_F(DemoScenario, PlaybackCaptionGoesWhenARealKeyStopsThePlayback) {
  DemoBook settings;
  settings.files["demo/BOXES.dem"] = DemoBytes(
      {0x0100, 65, 1,      0x0002, 1, 60, 40,  0x0004, 0, 160, 80, 0x0100, 'H', 0,   0,  1000,  0x0100,
       'i',    0,  0x0100, 27,     0, 0,  100, 0x0002, 1, 160, 80, 0x0004, 0,   160, 80, 0xFFFF});
  WriteBook(settings);
  ASSERT_EQ(Run(kStartWait + Take("box.png") + "key x\nwait 5\n" + Take("after.png")), 0);
  DemoBook plain;
  WriteBook(plain);
  ASSERT_EQ(Run(kStartWait + "move 160 80\nwait 2\n" + Take("plain.png")), 0);
  const PngImage box = Shot("box.png"), after = Shot("after.png"), bare = Shot("plain.png");
  EXPECT_NE(PixelAt(box, 62, 41), PixelAt(bare, 62, 41)) << "the caption's box stands during the pause";
  EXPECT_TRUE(SameIn(after, bare, 0, 24, 319, 167));
}
