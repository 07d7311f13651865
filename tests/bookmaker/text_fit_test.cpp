// SPDX-License-Identifier: GPL-3.0-or-later
// Titles and descriptions measured as the program lays them out: the
// description's fit is compared with the program's own page drawing.
#include "bookmaker/text_fit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/display_mode.h"
#include "graphics/font_file.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "screen/description_page.h"
#include "support/test_platform.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes BuiltFile(const std::string& name) {
  std::ifstream in(std::string(TINTAMO_BINARY_DIR) + "/book/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TextFitTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    font = BuiltFile("zelvan7.fnt");
    std::string error;
    ASSERT_TRUE(DecodeScreenFont(font, &glyphs, &error)) << error;
    machine::MachineConfig config;
    config.adapter = machine::AdapterKind::kVga;
    Reconfigure(config);
    modeDescriptor.displayMode = MCGA256;
    EnterGraphicsMode();
    MarkPointerNotDrawn();
    SetScreenFont(font.data(), uint32_t(font.size()));
  }
  void TearDown() override {
    SetScreenFont(nullptr, 0);
    PlatformTest::TearDown();
  }
  // The page as the program draws the file down to lines starting at lastLineY.
  std::vector<uint8_t> Drawn(const Bytes& file, int16_t lastLineY) {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) machine->video.PutPixel(x, y, 0);
    SetColour(15);
    MoveTo(kDescriptionLeft, kDescriptionTop);
    FlowDescription(file.data(), uint16_t(file.size()), lastLineY);
    const uint8_t* v = machine->video.LinearMemory();
    return std::vector<uint8_t>(v, v + 320 * 200);
  }
  Bytes font;
  FontGlyphs glyphs;
};

Bytes File(const std::string& text) {
  Bytes file;
  std::string error;
  EXPECT_TRUE(DescriptionFileFromText(Bytes(text.begin(), text.end()), &file, &error)) << error;
  return file;
}

// A text fits when the program draws nothing more with room for three more
// lines; the measure must agree on every length around the page's end.
TEST_F(TextFitTest, DescriptionFitAgreesWithThePage) {
  std::vector<Bytes> files = {BuiltFile("desc/CAT.dsc"), BuiltFile("desc/CAR.dsc")};
  const std::string words[] = {"The",    "little",      "elephant",    "walks", "to", "the",
                               "river.", "Wonderfully", "long-winded", "a",     "I",  "sunshine,"};
  for (int count = 20; count <= 260; count += 3) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += words[size_t(i * 7 + i / 5) % std::size(words)];
      // Lines of the file of every length, some longer than the page's store.
      text += i % 19 == 18 ? "\n" : i % 53 == 52 ? "\n\n\n" : " ";
    }
    files.push_back(File(text + "\n"));
  }
  files.push_back(File(std::string(300, 'W') + "\n"));  // one word wider than many lines
  int fitting = 0, notFitting = 0;
  for (const Bytes& file : files) {
    const bool programFits = Drawn(file, kDescriptionLastLineY) == Drawn(file, kDescriptionLastLineY + 30);
    const bool measuredFits = DescriptionProblem(file, glyphs.advance).empty();
    EXPECT_EQ(measuredFits, programFits) << std::string(file.begin(), file.end());
    (programFits ? fitting : notFitting)++;
  }
  EXPECT_GT(fitting, 10);
  EXPECT_GT(notFitting, 10);
}

TEST_F(TextFitTest, TitleLinesFitTheBox) {
  EXPECT_EQ(TitleLinePixels(), 72);
  const struct {
    const char* title;
    bool fits;
  } cases[] = {
      {"Fish Tank", true},
      {"Red Car\\on the Road", true},
      {"Red Car on the Road", false},
      {"Garden\\Flowers in the summer", false},
      {"A\\B\\C", false},
      {"Tab\there", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleProblem(c.title, glyphs.advance).empty(), c.fits) << c.title;
  // A code page's letters (here "K\x84tzchen") pass only in a list read as the program reads it.
  EXPECT_FALSE(TitleProblem("K\x84tzchen", glyphs.advance).empty());
  EXPECT_TRUE(TitleProblem("K\x84tzchen", glyphs.advance, true).empty());
  EXPECT_FALSE(TitleProblem("K\x7Ftzchen", glyphs.advance, true).empty());
}

TEST(DescriptionFile, PlainTextBecomesTheBooksFormat) {
  Bytes file;
  std::string error;
  ASSERT_TRUE(DescriptionFileFromText({'a', '\n', 'b', '\r', '\n', 'c'}, &file, &error));
  EXPECT_EQ(std::string(file.begin(), file.end()), "a\r\nb\r\nc\r\n\x1a");
  EXPECT_FALSE(DescriptionFileFromText({0x1a}, &file, &error));
  EXPECT_FALSE(DescriptionFileFromText({'a', 0x07}, &file, &error));
}

}  // namespace
