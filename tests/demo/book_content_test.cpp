// The descriptions and demonstrations of the default book, as the program
// reads them: a description for every picture, in CR LF lines that fit the
// page's line store and end with the end-of-file mark; demonstrations made
// of whole records that end with the end word, each for a picture of the book;
// titles that fit the title box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_scenario.h"
#include "demo/demonstration.h"
#include "graphics/display_mode.h"
#include "graphics/drawing_screen_geometry.h"
#include "graphics/text.h"
#include "resources/picture_catalog.h"
#include "screen/description_page.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBook = fs::path(TINTAMO_SOURCE_DIR) / "book";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file names of the picture list, upper case as the list has them.
std::vector<std::string> PictureNames() {
  const std::string list = ReadFile(kBook / "files" / "kidsbook.txt");
  std::vector<std::string> names;
  const std::regex entry("\"[^\"]*\"\\s+([A-Za-z0-9_]+)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// The titles of the picture list, in its order.
std::vector<std::string> Titles() {
  const std::string list = ReadFile(kBook / "files" / "kidsbook.txt");
  std::vector<std::string> titles;
  const std::regex entry("\"([^\"]*)\"\\s+[A-Za-z0-9_]+");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
    titles.push_back((*it)[1]);
  return titles;
}

}  // namespace

// The program shows every picture of the list: no more than its catalogue
// holds, each name an 8.3 DOS name without its extension.
TEST(BookContent, ListFitsTheCatalogue) {
  const std::vector<std::string> names = PictureNames();
  EXPECT_LE(names.size(), size_t(kMaxPictures))
      << "pictures after the first " << kMaxPictures << " are never shown";
  const std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size()) << "a picture listed twice";
  for (const std::string& name : names) EXPECT_LE(name.size(), 8u) << name;
}

// Each line of a title, measured in the book's own font, lies inside the
// title box's text area (4 pixels in from each side); a title has at most
// one line break.
TEST(BookContent, EveryTitleFitsTheTitleBox) {
  const std::string font = ReadFile(kBook / "font" / "zelvan7.fnt");
  ASSERT_GT(font.size(), 258u);
  SetScreenFont(reinterpret_cast<const uint8_t*>(font.data()), uint32_t(font.size()));
  const int room = kTitleBox.x2 - kTitleBox.x1 + 1 - 8;
  const std::vector<std::string> titles = Titles();
  ASSERT_EQ(titles.size(), PictureNames().size());
  for (const std::string& title : titles) {
    SCOPED_TRACE(title);
    const size_t cut = title.find('\\');
    EXPECT_TRUE(cut == std::string::npos || title.find('\\', cut + 1) == std::string::npos);
    for (const std::string& line :
         {title.substr(0, cut), cut == std::string::npos ? "" : title.substr(cut + 1)})
      EXPECT_LE(int(TextWidth(line.c_str())), room) << line;
  }
  SetScreenFont(nullptr, 0);
}

TEST(BookContent, EveryPictureHasADescriptionThePageCanRead) {
  const std::vector<std::string> names = PictureNames();
  ASSERT_GE(names.size(), 1u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string text = ReadFile(kBook / "desc" / (name + ".dsc"));
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.back(), '\x1a') << "the last byte is not shown; it must be the end-of-file mark";
    const std::string body = text.substr(0, text.size() - 1);
    EXPECT_EQ(body.substr(body.size() - 2), "\r\n") << "the last line needs its line end to be shown";
    size_t start = 0, lines = 0;
    for (size_t lf = body.find('\n'); lf != std::string::npos; lf = body.find('\n', start)) {
      EXPECT_TRUE(lf > start && body[lf - 1] == '\r') << "line " << lines + 1 << " must end in CR LF";
      EXPECT_LE(lf - start - 1, size_t(kDescriptionLineChars)) << "line " << lines + 1;
      start = lf + 1;
      ++lines;
    }
    EXPECT_GE(lines, 3u) << "a few sentences";
  }
}

TEST(BookContent, DemonstrationsAreWholeRecordsForPicturesOfTheBook) {
  const std::vector<std::string> names = PictureNames();
  const std::set<std::string> pictures(names.begin(), names.end());
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kBook / "demo")) {
    if (entry.path().extension() != ".dem") continue;
    ++count;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    EXPECT_TRUE(pictures.count(name)) << "no picture of that name in the list";
    const std::string bytes = ReadFile(entry.path());
    ASSERT_EQ(bytes.size() % 2, 0u);
    EXPECT_LE(bytes.size(), 2u * (kMaxRecordedWords + 1));
    std::vector<uint16_t> w;
    for (size_t i = 0; i < bytes.size(); i += 2)
      w.push_back(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    size_t i = 0, presses = 0;
    while (i < w.size() && w[i] != kDemoEndWord) {
      const size_t length = w[i] == kDemoPauseWord ? 2 : w[i] == kDemoKeyWord ? 3 : 4;
      if (w[i] & 0x2A && w[i] != kDemoKeyWord) ++presses;
      i += length;
    }
    ASSERT_EQ(i, w.size() - 1) << "the end word must close the last whole record";
    EXPECT_GT(presses, 3u) << "a demonstration colours something";
  }
  EXPECT_GE(count, 4);
}

namespace {

class BookDemonstrations : public DemoScenario {};

}  // namespace

// Each demonstration of the built book, played on F6 on its own picture in a
// copy of the book, colours that picture: its clicks still land in regions
// of the picture as it is drawn now.
TEST_F(BookDemonstrations, EachColoursItsPicture) {
  const fs::path built = fs::path(TINTAMO_BINARY_DIR) / "book";
  const std::vector<std::string> names = PictureNames();
  const std::string list = ReadFile(kBook / "files" / "kidsbook.txt");
  int played = 0;
  for (size_t index = 0; index < names.size(); ++index) {
    const std::string& name = names[index];
    if (!fs::exists(built / "demo" / (name + ".dem"))) continue;
    SCOPED_TRACE(name);
    ++played;
    fs::remove_all(book);
    fs::copy(built, book, fs::copy_options::recursive);
    // The setup record without its first-run mark (MCGA), the demonstrations on.
    std::string parm = BookFile("parm.dat");
    parm[0] = 4;
    parm[1] = 0;
    std::ofstream(book / "parm.dat", std::ios::binary) << parm;
    std::ofstream(book / "options.txt", std::ios::binary) << "/DEMO\r\n/END\r\n";
    // F8 means nothing: it only stops the first picture's demonstration,
    // which starts with the drawing screen.
    std::string script = "wait 5\nkey Enter\nwait 5\nkey Enter\nwait 60\nkey F8\nwait 5\n";
    for (size_t i = 0; i < index; ++i) script += "key .\nwait 30\n";
    ASSERT_EQ(Run(script + Take(name + "-bare.png") + "key F6\nwait 3000\n" + Take(name + ".png")), 0);
    // Many pixels of the picture area changed colour; the file is left as it was.
    const PngImage bare = Shot(name + "-bare.png"), played = Shot(name + ".png");
    int changed = 0;
    for (int y = 24; y < 168; ++y)
      for (int x = 20; x < 300; ++x) changed += PixelAt(bare, x, y) != PixelAt(played, x, y);
    EXPECT_GT(changed, 2000);
    const bool full = list.find(name + ".8") != std::string::npos;
    EXPECT_EQ(StoredTable(name + (full ? ".8pa" : ".4pa"), full).fillCount, 0);
  }
  EXPECT_GE(played, 4);
}
