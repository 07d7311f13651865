// SPDX-License-Identifier: GPL-3.0-or-later
// `tintamo-tool messages build` on small catalogues: which entries it keeps,
// what it refuses (a letter the code page lacks, a changed placeholder, a
// text past its room) and the file it writes; and every language of the
// built book carries a whole texts file in its own code page.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "graphics/font_file.h"
#include "resources/program_texts.h"
#include "tool_fixture.h"

namespace {

using Pairs = std::map<std::string, std::string>;

// These are the fonts of code page 850, and Build passes them for every catalogue, also when it
// asks for code page 866.
const fs::path kFonts = fs::path(TINTAMO_SOURCE_DIR) / "book/font/cp850";

// The check is an EXPECT because a function that returns a value cannot use ASSERT, so a bad font
// is reported and the test goes on with whatever was decoded.
FontGlyphs Font(const char* name) {
  std::ifstream in(kFonts / name, std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  FontGlyphs font;
  std::string error;
  EXPECT_TRUE(DecodeScreenFont(bytes, &font, &error)) << name << ": " << error;
  return font;
}
// Adds up the advance of each byte's glyph. The cast matters for codes above 0x7F: where char is
// signed, the ö at 0x94 would otherwise index before the start of the table.
int PixelsOf(const FontGlyphs& font, const std::string& codePageText) {
  int width = 0;
  for (const char c : codePageText) width += font.advance[static_cast<unsigned char>(c)];
  return width;
}

// One entry of a catalogue: `refs` the source positions, `comment` for the
// translators, `flags` such as "fuzzy", and its context.
std::string Entry(const std::string& refs, const std::string& english, const std::string& translated,
                  const std::string& comment = "", const std::string& flags = "",
                  const std::string& context = "") {
  // The strings go in as they are, so a quote or backslash has to arrive already escaped. Empty
  // optional parts leave out their whole line, and the blank line at the end lets entries be
  // joined with a plus.
  std::string e;
  if (!comment.empty()) e += "#. TRANSLATORS: " + comment + "\n";
  e += "#: " + refs + "\n";
  if (!flags.empty()) e += "#, " + flags + "\n";
  if (!context.empty()) e += "msgctxt \"" + context + "\"\n";
  return e + "msgid \"" + english + "\"\nmsgstr \"" + translated + "\"\n\n";
}
// The entry with the empty msgid is the catalogue's own header. It declares the letters below to
// be UTF-8, and its closing blank line keeps it apart from the first real entry.
const std::string kHeader =
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n\n";
// Entries placed here are ones the tool keeps, so a case using this position tests something other
// than the choice by source file.
const char* const kDialogs = "src/screen/dialogs.cpp:28";

// The pairs of a checked texts file; an English text twice would be found
// only the first time.
Pairs PairsOf(const Bytes& bytes) {
  Pairs pairs;
  // The pairs begin after the first 10 bytes, each one an English text and its translation, both
  // ended by a NUL. "Yes" and "Ja" move the pointer on by 4 and then by 3. Nothing but those NULs
  // stops the reading, which is why callers run CheckProgramTexts on the bytes beforehand.
  const char* at = reinterpret_cast<const char*>(bytes.data()) + 10;
  const char* end = reinterpret_cast<const char*>(bytes.data()) + bytes.size();
  while (at < end) {
    const std::string english = at;
    at += english.size() + 1;
    EXPECT_EQ(pairs.count(english), 0u) << english << " twice";
    pairs[english] = at;
    at += pairs[english].size() + 1;
  }
  return pairs;
}

// Each test gets its own fixture object, so both fonts are decoded anew before every test body.
// The tests measure words with the same two font files that Build hands to the tool, which is what
// makes their limits exact to the pixel.
class MessagesToolTest : public ToolTest {
 protected:
  // Every call overwrites xx.po and aims at the same messages.msg, so a test that builds twice
  // must look at the first result before the second call.
  Result Build(const std::string& catalogue, int codePage = 850) {
    Write("xx.po", catalogue);
    return Tool("messages build --po " + Path("xx.po") + " --codepage " + std::to_string(codePage) +
                " --font " + (kFonts / "zelvan7.fnt").string() + " --label-font " +
                (kFonts / "zelvan7n.fnt").string() + " --out " + Path("messages.msg"));
  }
  // The pairs of the written file, after the program's own check of it.
  Pairs Written(uint16_t codePage) {
    // The code page comes out of the file itself and is compared with the one the test asked for.
    const Bytes bytes = Read("messages.msg");
    uint16_t page = 0;
    std::string why;
    EXPECT_TRUE(CheckProgramTexts(bytes.data(), bytes.size(), &page, &why)) << why;
    EXPECT_EQ(page, codePage);
    return PairsOf(bytes);
  }

  const FontGlyphs screenFont = Font("zelvan7.fnt");
  const FontGlyphs labelFont = Font("zelvan7n.fnt");
};

// "Größe" and "Drücken" in code page 850.
const std::string kGroesse =
    "Gr\x94\xe1"
    "e";
// The literal is split because a hex escape takes in every hex digit that follows: the c of "cken"
// would join \x81, as the final e above would join \xe1.
const std::string kDruecken =
    "Dr\x81"
    "cken";

// One catalogue holds entries to keep beside entries to drop. Texts found only under src/host,
// src/app or tools are dropped, as are untranslated, fuzzy and obsolete ones. "Both" stays because
// one of its two positions lies in src/setup.
TEST_F(MessagesToolTest, KeepsTheProgramsTranslatedTextsInTheCodePage) {
  // The limits written into the comments are these measured widths, so both words fill their room
  // exactly and must still pass.
  const int pixels = PixelsOf(screenFont, kGroesse), labelPixels = PixelsOf(labelFont, kDruecken);
  // Columns are counted in the code page and not in UTF-8: "Größe" is 7 bytes here but 5 columns,
  // and "Menü" is 5 bytes but fits the 4 columns of its list. "Menu" names two rooms, and the
  // smaller one decides.
  const std::string catalogue =
      kHeader + Entry(kDialogs, "Yes", "Ja") +
      Entry("src/screen/screen_layout.cpp:21", "Erase", "Löschen", "", "", "bar button") +
      Entry("src/screen/dialogs.cpp:129", "Erase", "Löschen") +
      Entry("src/setup/setup_menus.cpp:85", "Page: %d of %d   ", "Seite %d von %d", "", "c-format") +
      Entry("src/host/sdl/sdl_host.cpp:10", "Quit", "Beenden") +
      Entry("src/app/main.cpp:3", "Usage", "Aufruf") + Entry("tools/tool_main.cpp:7", "Tool", "Werkzeug") +
      Entry("src/host/common/host_base.cpp:1 src/setup/setup_lists.cpp:9", "Both", "Beide") +
      Entry(kDialogs, "Untranslated", "") + Entry(kDialogs, "Fuzzy", "Unscharf", "", "fuzzy") +
      "#~ msgid \"Gone\"\n#~ msgstr \"Weg\"\n\n" +
      Entry(kDialogs, "Size", "Größe", "the size (at most 5 columns)") +
      Entry(kDialogs, "Green", "Farbe", "a name (exactly 5 columns)") +
      Entry(kDialogs, "Big", "Größe", "a word (at most " + std::to_string(pixels) + " pixels)") +
      Entry(kDialogs, "Press", "Drücken",
            "a label (at most " + std::to_string(labelPixels) + " label pixels)") +
      Entry(kDialogs, "Menu", "Menü", "on a row (at most 20 columns) and in a list (at most 4 columns)");
  const Result r = Build(catalogue);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");
  // "Erase" stands once although two entries carry it, since both have the same translation. The
  // blanks after "Page: %d of %d" belong to the English text and are kept, while its translation
  // may go without them.
  const Pairs expected = {
      {"Yes", "Ja"},     {"Erase", "L\x94schen"}, {"Page: %d of %d   ", "Seite %d von %d"},
      {"Both", "Beide"}, {"Size", kGroesse},      {"Green", "Farbe"},
      {"Big", kGroesse}, {"Press", kDruecken},    {"Menu", "Men\x81"},
  };
  EXPECT_EQ(Written(850), expected);

  // Nothing to keep: a file with no pairs, in the code page asked for.
  ASSERT_EQ(Build(kHeader + Entry(kDialogs, "Untranslated", ""), 866).status, 0);
  EXPECT_TRUE(Written(866).empty());
}

TEST_F(MessagesToolTest, RefusesATextThatCannotBeShownAsWritten) {
  const int labelPixels = PixelsOf(labelFont, kDruecken), pixels = PixelsOf(screenFont, kDruecken);
  // The case that gives the word labelPixels of screen font room is refused only if the screen
  // font is the wider one, so the test stops here if that does not hold.
  ASSERT_LT(labelPixels, pixels) << "the label font is the narrower";
  // Builds the remark from which the tool reads a limit, for example "(at most 40 label pixels)".
  auto room = [](int size, const char* words) {
    return "(at most " + std::to_string(size) + " " + words + ")";
  };
  auto number = [](int n) { return std::to_string(n); };
  struct Case {
    int codePage;
    std::string entries;
    std::string message;  // after the catalogue's name
  };
  // A placeholder has to match in its order, width and length too: "%3d" may not become "%d", nor
  // "%ld" become "%lu". "Much too long" has no translation and is still refused, because the
  // English text alone breaks its own limit.
  const Case cases[] = {
      {850, Entry(kDialogs, "Boat", "Łódź"), "\"Boat\": code page 850 lacks the letter Ł"},
      {866, Entry(kDialogs, "Boat", "Лодка café"), "\"Boat\": code page 866 lacks the letter é"},
      {850, Entry(kDialogs, "Page %d of %d", "Seite %d", "", "c-format"),
       "\"Page %d of %d\": the translation changes the placeholders"},
      {850, Entry(kDialogs, "%s: %d", "%d: %s", "", "c-format"), "changes the placeholders"},
      {850, Entry(kDialogs, "Page %d", "Seite %s", "", "c-format"), "changes the placeholders"},
      {850, Entry(kDialogs, "%3d", "%d", "", "c-format"), "changes the placeholders"},
      {850, Entry(kDialogs, "%ld", "%lu", "", "c-format"), "changes the placeholders"},
      {850, Entry(kDialogs, "Help", "Hilfe-Text", "(at most 9 columns)"),
       "\"Help\": \"Hilfe-Text\" is 10 columns, room for 9"},
      {850, Entry(kDialogs, "Green", "Rot", "(exactly 5 columns)"),
       "\"Rot\" is 3 columns, must be exactly 5"},
      {850, Entry(kDialogs, "Green", "Farben", "(exactly 5 columns)"), "6 columns, must be exactly 5"},
      {850, Entry(kDialogs, "Much too long", "", "(at most 5 columns)"),
       "\"Much too long\": the English text itself is 13 columns, room for 5"},
      {850,
       Entry(kDialogs, "Menu", "Menüleiste", "a row (at most 20 columns) and a list (at most 4 columns)"),
       "\"Menüleiste\" is 10 columns, room for 4"},
      {850, Entry(kDialogs, "Press", "Drücken", room(pixels - 1, "pixels")),
       number(pixels) + " pixels wide, room for " + number(pixels - 1)},
      // Pixels are the screen font's, where the word is wider.
      {850, Entry(kDialogs, "Press", "Drücken", room(labelPixels, "pixels")),
       number(pixels) + " pixels wide, room for " + number(labelPixels)},
      {850, Entry(kDialogs, "Press", "Drücken", room(labelPixels - 1, "label pixels")),
       number(labelPixels) + " pixels wide in the label font, room for " + number(labelPixels - 1)},
      // The program tells texts apart by their English alone.
      {850,
       Entry("src/screen/screen_layout.cpp:23", "Stop", "Halt", "", "", "bar button") +
           Entry("src/screen/dialogs.cpp:136", "Stop", "Anhalten"),
       "\"Stop\": has two translations"},
      {850, Entry(kDialogs, "Long", std::string(kProgramTextsBytes, 'x')), "more than the program holds"},
  };
  for (const Case& c : cases) {
    // The last case is kProgramTextsBytes letters long, so the trace shows only the beginning of
    // the entries.
    SCOPED_TRACE(c.entries.substr(0, 200));
    // With any earlier output gone, the check at the end of the round speaks of this run alone.
    fs::remove(Path("messages.msg"));
    // A good entry goes in front of the bad one, which shows that a single refused text keeps the
    // whole file from being written.
    const Result r = Build(kHeader + Entry(kDialogs, "Yes", "Ja") + c.entries, c.codePage);
    EXPECT_EQ(r.status, 1) << r.out;
    // Searching backwards from position 0 can match only at the start, so this asks for a prefix.
    EXPECT_EQ(r.out.rfind("tintamo-tool messages: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_FALSE(fs::exists(Path("messages.msg")));
  }
}

TEST_F(MessagesToolTest, ABrokenCatalogueFailsWithOneLine) {
  // In turn: a quote left open, the same English text defined twice, a msgstr without its msgid,
  // and binary bytes. The last one states its length of 10 because the string would otherwise end
  // at its first NUL.
  const std::string cases[] = {
      kHeader + "msgid \"Yes\nmsgstr \"Ja\"\n",
      kHeader + Entry(kDialogs, "Yes", "Ja") + Entry(kDialogs, "Yes", "Jawohl"),
      kHeader + "#: " + kDialogs + "\nmsgstr \"Ja\"\n",
      std::string("\x7f"
                  "ELF\x02\x01\x01\0\0\0",
                  10),
  };
  for (const std::string& catalogue : cases) {
    SCOPED_TRACE(catalogue);
    const Result r = Build(catalogue);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(r.out.rfind("tintamo-tool messages: ", 0), 0u) << r.out;
    EXPECT_FALSE(fs::exists(Path("messages.msg")));
  }
  // The catalogue named here was never written, and a file that cannot be opened must also give
  // status 1 and one line.
  const Result missing = Tool("messages build --po " + Path("none.po") + " --codepage 850 --font " +
                              (kFonts / "zelvan7.fnt").string() + " --out " + Path("messages.msg"));
  EXPECT_EQ(missing.status, 1) << missing.out;
  EXPECT_EQ(std::count(missing.out.begin(), missing.out.end(), '\n'), 1) << missing.out;
}

// Every language of the built book: its texts file is whole, in the code
// page the language's folder names, and holds the translations.
TEST(BuiltBookTexts, EachLanguageInItsCodePage) {
  const fs::path languages = fs::path(TINTAMO_BINARY_DIR) / "book/lang";
  // Counts the languages really checked, so that a book folder without any cannot pass the test by
  // skipping everything.
  int seen = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(languages)) {
    const std::string code = folder.path().filename().string();
    SCOPED_TRACE(code);
    // Only folders with a catalogue of the same name under po are checked; the others need no
    // texts file.
    if (!fs::exists(fs::path(TINTAMO_SOURCE_DIR) / "po" / (code + ".po"))) continue;
    ++seen;
    std::ifstream in(folder.path() / "messages.msg", std::ios::binary);
    ASSERT_TRUE(in) << "no messages.msg";
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    uint16_t codePage = 0;
    std::string why;
    // This has to be an ASSERT, since PairsOf below relies on the NULs that the check has
    // confirmed.
    ASSERT_TRUE(CheckProgramTexts(bytes.data(), bytes.size(), &codePage, &why)) << why;
    // Stays 0 if codepage.txt is missing or does not start with a number, and the comparison then
    // fails for any real code page.
    int named = 0;
    std::ifstream(folder.path() / "codepage.txt") >> named;
    EXPECT_EQ(codePage, named);
    EXPECT_FALSE(PairsOf(bytes).empty()) << "no texts translated";
  }
  EXPECT_GT(seen, 0) << "no language in " << languages;
}

}  // namespace
