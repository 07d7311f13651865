// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own texts in the book's language: the file's check, the
// lookup, the guard on printf formats and the load from the book.
#include "resources/program_texts.h"

#include <string>
#include <vector>

#include "platform/hosting/platform_install.h"
#include "support/test_platform.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes GoodFile() { return EncodeProgramTexts(850, {{"Yes", "Ja"}, {"No", "Nein"}}); }

// A file of one pair exactly `size` bytes long.
Bytes FileOfSize(size_t size) {
  const size_t header = 10, english = 4;  // "TTXT" and three words; "Yes" and its NUL
  // The subtracted 1 is the NUL after the translation, so a size of 20 gives five letters. A size
  // below 15 would wrap, as the arithmetic is unsigned.
  return EncodeProgramTexts(850, {{"Yes", std::string(size - header - english - 1, 'j')}});
}

TEST(ProgramTextsFile, CheckTellsWholeFilesFromSpoiltOnes) {
  // Both helpers take their bytes by value, so one good file can serve as the base of many spoilt
  // ones.
  auto with = [](Bytes bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  auto cut = [](Bytes bytes, size_t less) {
    bytes.resize(bytes.size() - less);
    return bytes;
  };
  const Bytes good = GoodFile();
  Bytes trailing = good;
  trailing.push_back('x');
  // Takes off "Nein" and its NUL, five bytes. What remains ends cleanly after three whole texts,
  // while the header still counts two pairs.
  const Bytes threeTexts = cut(good, std::string("Nein").size() + 1);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* why;  // empty for a good file
  };
  // Bytes 4 and 5 hold the format and byte 8 the low half of the pair count. The good file has two
  // pairs, so 3 and 1 miss on either side. The two FileOfSize cases show that the limit itself is
  // still allowed.
  const Case cases[] = {
      {"good", good, ""},
      {"no pairs", EncodeProgramTexts(852, {}), ""},
      {"as long as may be held", FileOfSize(kProgramTextsBytes), ""},
      {"empty", {}, "it is not a texts file"},
      {"header cut short", cut(EncodeProgramTexts(850, {}), 1), "it is not a texts file"},
      {"wrong magic", with(good, 3, 'S'), "it is not a texts file"},
      {"unknown format", with(good, 4, 2), "its format is unknown"},
      {"format's high byte", with(good, 5, 1), "its format is unknown"},
      {"cut short inside a text", cut(good, 2), "it is cut short"},
      {"an odd number of texts", threeTexts, "it is cut short"},
      {"count larger than the texts", with(good, 8, 3), "it is cut short"},
      {"count smaller than the texts", with(good, 8, 1), "it has bytes after its last text"},
      {"bytes after the last text", trailing, "it has bytes after its last text"},
      {"too long", FileOfSize(kProgramTextsBytes + 1), "it is too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint16_t codePage = 0;
    std::string why;
    const bool ok = CheckProgramTexts(c.bytes.data(), c.bytes.size(), &codePage, &why);
    // An empty reason in the table stands for success.
    EXPECT_EQ(ok, !*c.why) << why;
    if (*c.why) {
      EXPECT_EQ(why, c.why);
    }
  }
  uint16_t codePage = 0;
  // The reason is optional: a caller may pass nullptr for it.
  ASSERT_TRUE(CheckProgramTexts(good.data(), good.size(), &codePage, nullptr));
  EXPECT_EQ(codePage, 850);
  // A file without pairs still reports its code page.
  const Bytes none = EncodeProgramTexts(866, {});
  ASSERT_TRUE(CheckProgramTexts(none.data(), none.size(), &codePage, nullptr));
  EXPECT_EQ(codePage, 866);
}

class ProgramTextsTest : public PlatformTest {
 protected:
  void TearDown() override {
    // The loaded texts are shared by the whole program and would otherwise reach the next test.
    ForgetProgramTexts();
    PlatformTest::TearDown();
  }
  void Install(const std::string& path, const Bytes& bytes) {
    // Built from a range, since the bytes contain NULs that would end a C string early.
    WriteBookFile(path, std::string(bytes.begin(), bytes.end()));
  }
  void Load(const std::vector<ProgramTextPair>& pairs) {
    Install("messages.msg", EncodeProgramTexts(850, pairs));
    LoadProgramTexts();
  }
};

TEST_F(ProgramTextsTest, MsgGivesTheTranslationOrTheEnglishItself) {
  // EXPECT_EQ on these compares addresses, which shows that Msg hands back the caller's own
  // pointer when it has no translation. EXPECT_STREQ compares the characters.
  static const char kYes[] = "Yes";
  static const char kMaybe[] = "Maybe";
  EXPECT_EQ(Msg(kYes), kYes) << "nothing loaded";
  Load({{"Yes", "Ja"}, {"No", "Nein"}, {"Now", ""}});
  EXPECT_STREQ(Msg(kYes), "Ja");
  EXPECT_STREQ(Msg("No"), "Nein");
  // An empty translation counts as one and does not fall back to the English.
  EXPECT_STREQ(Msg("Now"), "");
  // Missing, a part of a text, and a text that is only some translation.
  for (const char* english : {kMaybe, "Ye", "Yess", "Ja", "Nein", ""}) EXPECT_EQ(Msg(english), english);
  ForgetProgramTexts();
  EXPECT_EQ(Msg(kYes), kYes);
}

TEST_F(ProgramTextsTest, MsgFormatTakesOnlyTheSameConversions) {
  struct Case {
    const char* english;
    const char* translated;
    bool taken;
  };
  // The caller's arguments are chosen for the English format, so the conversions must agree in
  // number, order, type, width and precision, while the words between them are free. A swapped
  // "%d: %s" would read a number as a string pointer. "%%" counts as well: "100%% %d" is refused
  // for "%d".
  const Case cases[] = {
      {"Page: %d of %d   ", "Seite %d von %d ", true},
      {"Yes", "Ja", true},
      {"%d%% done", "%d %% fertig", true},
      {"%4.4d/%s", "%4.4d - %s", true},
      {"Page: %d of %d", "Seite %d", false},
      {"Page %d", "Seite %d von %d", false},
      {"%s: %d", "%d: %s", false},
      {"%4.4d", "%d", false},
      {"%d", "%4.4d", false},
      {"%d", "%s", false},
      {"%d", "%d%n", false},
      {"%d%%", "%d%", false},
      {"%d", "100%% %d", false},
      {"%ld", "%lu", false},
      {"%*d", "%*s", false},
      {"%1$d", "%1$s", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.english) + " -> " + c.translated);
    Load({{c.english, c.translated}});
    if (c.taken)
      EXPECT_STREQ(MsgFormat(c.english), c.translated);
    else
      EXPECT_EQ(MsgFormat(c.english), c.english);
  }
}

TEST_F(ProgramTextsTest, LoadReadsTheBooksFileAndLeavesABadOneEnglish) {
  static const char kYes[] = "Yes";
  Bytes longest = FileOfSize(kProgramTextsBytes);
  Bytes pastTheEnd = longest;
  pastTheEnd.push_back('j');  // the first bytes alone would be a whole file
  Bytes spoilt = GoodFile();
  spoilt[0] = 'X';
  struct Case {
    const char* name;
    const char* path;  // empty for no file
    Bytes bytes;
    const char* yes;  // what "Yes" reads, nullptr for the English
  };
  // 15 is the ten header bytes, "Yes" with its NUL and the translation's own NUL. The string must
  // outlive the table, which keeps only its c_str() pointer.
  const std::string many(kProgramTextsBytes - 15, 'j');
  const Case cases[] = {
      {"no file", "", {}, nullptr},
      {"book's file", "messages.msg", GoodFile(), "Ja"},
      {"language's file", "lang/de/messages.msg", EncodeProgramTexts(850, {{"Yes", "Jawohl"}}), "Jawohl"},
      {"as long as may be held", "messages.msg", longest, many.c_str()},
      {"one byte too long", "messages.msg", pastTheEnd, nullptr},
      {"malformed", "messages.msg", spoilt, nullptr},
      {"malformed in the language's folder", "lang/de/messages.msg", spoilt, nullptr},
  };
  SetBookOverlay("lang\\de");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // A language file left by the previous case would win over the "Earlier" file loaded below.
    std::filesystem::remove_all(bookDir / "lang", ec);
    std::filesystem::remove(bookDir / "messages.msg", ec);
    // A file loaded before: a failed load must not keep its texts.
    Load({{"Yes", "Earlier"}});
    // Proves that texts were loaded, so a later English result means they were dropped.
    ASSERT_STREQ(Msg(kYes), "Earlier");
    // Without this, the "no file" case would find the "Earlier" file again.
    std::filesystem::remove(bookDir / "messages.msg", ec);
    if (*c.path) Install(c.path, c.bytes);
    // The book's own good file beside the language's: the language's wins.
    if (std::string(c.path).rfind("lang/", 0) == 0) Install("messages.msg", GoodFile());
    // In the last case the language's file is malformed and a good book file lies beside it, yet
    // the English is expected: a bad language file does not fall back to the book's.
    LoadProgramTexts();
    if (c.yes)
      EXPECT_STREQ(Msg(kYes), c.yes);
    else
      EXPECT_EQ(Msg(kYes), kYes);
  }
}

}  // namespace
