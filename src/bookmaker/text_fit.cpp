// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/text_fit.h"

#include <algorithm>
#include <cstring>

#include "graphics/drawing_screen_geometry.h"
#include "screen/description_page.h"

namespace {

// The title's lines are centred 4 pixels in from each side of the box.
constexpr int kTitleInset = 4;
constexpr int kLineStepY = 10;
constexpr int kParagraphStepY = 20;
constexpr uint8_t kEndOfFile = 0x1A;

// The sum is kept in 16 bits and wraps past 65535. The cast to unsigned char makes bytes above 127
// index the upper half of the table instead of going negative.
int Width(const std::string& text, const uint8_t* advance) {
  uint16_t width = 0;
  for (const char c : text) width = uint16_t(width + advance[static_cast<unsigned char>(c)]);
  return width;
}

// The page's text flow, with a pen that only counts: lines break at spaces,
// a word wider than the line is cut where it reaches the right side.
struct Flow {
  const uint8_t* advance;
  int x = kDescriptionLeft;
  int y = kDescriptionTop;
  // Kept apart from y, which may already have moved to a next line on which nothing gets drawn.
  int lastDrawnY = kDescriptionTop;

  // Drops the last word and the space before it: "one two" becomes "one". It stops only while at
  // least two characters remain, so "a bc" is cut down to nothing, not to "a".
  static void CutToWholeWord(std::string& piece) {
    while (!piece.empty()) {
      const char cut = piece.back();
      piece.pop_back();
      if (cut == ' ' && piece.size() >= 2 && piece.back() != ' ') return;
    }
  }
  // Takes as many letters of the first word as fit. The first letter is taken even if it is too
  // wide, so the result is never empty and Text always gets further. The text must not be empty.
  std::string FittingStartOfWord(const std::string& text, int room) const {
    const size_t word = std::min(text.find(' '), text.size());
    uint16_t width = advance[static_cast<unsigned char>(text[0])];
    size_t n = 1;
    for (; n < word; ++n) {
      const uint16_t wider = uint16_t(width + advance[static_cast<unsigned char>(text[n])]);
      if (wider > room) break;
      width = wider;
    }
    return text.substr(0, std::min(n, word));
  }
  // Flows one stored line from the current pen position; a lone newline stands for a paragraph
  // break. The pen keeps its place between calls, so consecutive lines of the file run on in one
  // paragraph.
  void Text(const std::string& text) {
    if (text == "\n") {
      x = kDescriptionLeft;
      y += kParagraphStepY;
      return;
    }
    if (text.empty()) return;
    // The added spaces part this text from the next: two after a full stop, otherwise one. They
    // count towards the width, so a text that fits only without them is cut and the next one
    // starts on a new line.
    std::string rest = text + (text.back() == '.' ? "  " : " ");
    for (;;) {
      const size_t start = rest.find_first_not_of(' ');
      if (start == std::string::npos) return;
      rest.erase(0, start);
      const int room = kDescriptionRight - x;
      std::string piece = rest;
      bool cut = false;
      // Each round gives up one more word until the rest fits the room left on this line.
      while (!piece.empty() && Width(piece, advance) > room) {
        CutToWholeWord(piece);
        cut = true;
      }
      // Nothing fitted even from the left side, so the word itself is split. Further along the
      // line the piece stays empty, and the word is tried again on the next line.
      if (piece.empty() && x <= kDescriptionLeft) {
        piece = FittingStartOfWord(rest, room);
        // If a space follows, the whole word went in and the line goes on. This happens with a
        // leading one-letter word, which CutToWholeWord never leaves standing.
        cut = rest.size() > piece.size() && rest[piece.size()] != ' ';
      }
      if (!piece.empty()) {
        x += Width(piece, advance);
        lastDrawnY = y;
      }
      // An empty piece removes nothing from rest, but the pen is now at the left, where the next
      // round takes at least one letter; so the loop ends.
      if (cut || piece.empty()) {
        x = kDescriptionLeft;
        y += kLineStepY;
      }
      rest.erase(0, piece.size());
    }
  }
};

}  // namespace

// Both edges belong to the box, hence the 1: edges at 10 and 109 make 100 pixels, of which 92 hold
// text.
int TitleLinePixels() { return kTitleBox.x2 - kTitleBox.x1 + 1 - 2 * kTitleInset; }

// Returns the first problem found, or an empty string when the title fits. The characters are
// checked before any width is measured.
std::string TitleProblem(const std::string& title, const uint8_t* advance, bool codePageLetters) {
  if (title.empty()) return "the title is empty";
  for (const char c : title) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127 || (b > 127 && !codePageLetters))
      return "the title holds a character that is not plain text";
    if (c == '"') return "the title holds a double quote, which ends it in the picture list";
  }
  const size_t cut = title.find('\\');
  if (cut != std::string::npos && title.find('\\', cut + 1) != std::string::npos)
    return "the title holds two '\\': the title box has two lines";
  // Without a backslash the first line is the whole title and the second is empty, which passes
  // the width check.
  const std::string lines[2] = {title.substr(0, cut), cut == std::string::npos ? "" : title.substr(cut + 1)};
  for (const std::string& line : lines) {
    const int width = Width(line, advance);
    if (width > TitleLinePixels())
      return "\"" + line + "\" is " + std::to_string(width) + " pixels wide; a line of the title box holds " +
             std::to_string(TitleLinePixels()) + (cut == std::string::npos ? " (break it with '\\')" : "");
  }
  return "";
}

int DescriptionLastLineY(const std::vector<uint8_t>& file, const uint8_t* advance) {
  // A line of the file as the page reads it, with its carriage return; a
  // longer one flows up to its last space first.
  constexpr size_t kStoreChars = kDescriptionLineChars + 1;
  Flow flow{advance};
  std::string line;
  int emptyLines = 0;
  // The last byte is left out as the end-of-file mark, and at most 65535 bytes are read. The test
  // for an empty file keeps size() - 1 from wrapping.
  const size_t count = file.empty() ? 0 : std::min<size_t>(file.size() - 1, 0xFFFF);
  for (size_t i = 0; i < count; ++i) {
    const char c = char(file[i]);
    if (c == '\n') {
      // The byte before the newline is dropped as the carriage return without a look at it, so
      // lines have to end in both, as DescriptionFileFromText writes them.
      if (!line.empty()) line.pop_back();
      // The page's line store ends at the first NUL.
      line.resize(std::strlen(line.c_str()));
      if (!line.empty()) {
        emptyLines = 0;
        flow.Text(line);
      } else if (++emptyLines >= 2) {
        flow.Text("\n");
      }
      line.clear();
      continue;
    }
    if (line.size() == kStoreChars) {
      // Finds the end of the last space in the full store. "ab cd efgh" would flow "ab cd" and
      // keep "efgh" for the next line; with no space at all everything flows.
      size_t keep = line.size();
      while (keep > 0 && line[keep - 1] != ' ') --keep;
      if (keep == 0) keep = line.size();
      const std::string remainder = line.substr(keep);
      std::string head = line.substr(0, keep < line.size() ? keep - 1 : keep);
      head.resize(std::strlen(head.c_str()));
      emptyLines = 0;
      flow.Text(head);
      line = remainder;
    }
    line += c;
  }
  // Text after the last newline has not been flowed, so the file needs one before its end mark.
  return flow.lastDrawnY;
}

std::string DescriptionProblem(const std::vector<uint8_t>& file, const uint8_t* advance) {
  const int last = DescriptionLastLineY(file, advance);
  if (last <= kDescriptionLastLineY) return "";
  const int pageLines = (kDescriptionLastLineY - kDescriptionTop) / kLineStepY + 1;
  const int needed = (last - kDescriptionTop) / kLineStepY + 1;
  return "the description needs " + std::to_string(needed) + " lines; its page shows " +
         std::to_string(pageLines);
}

bool DescriptionFileFromText(const std::vector<uint8_t>& text, std::vector<uint8_t>* file,
                             std::string* error) {
  // End marks already there are taken off, so a finished file can be passed in again without
  // gaining a second one.
  std::vector<uint8_t> body = text;
  while (!body.empty() && body.back() == kEndOfFile) body.pop_back();
  if (body.empty()) {
    *error = "the description is empty";
    return false;
  }
  file->clear();
  int line = 1;
  for (size_t i = 0; i < body.size(); ++i) {
    const uint8_t b = body[i];
    // The newline writes its own pair, so both line-ending styles come out the same. A carriage
    // return on its own falls through and is refused as a control byte.
    if (b == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;
    if (b == '\n') {
      file->push_back('\r');
      file->push_back('\n');
      ++line;
      continue;
    }
    // On this failure the output already holds the lines before the bad byte, so callers must go
    // by the return value.
    if (b < 32 && b != '\t') {
      *error = "the description holds a control byte on line " + std::to_string(line) + "; it is no text";
      return false;
    }
    file->push_back(b == '\t' ? ' ' : b);
  }
  // A last line without a newline gets one, because DescriptionLastLineY flows a line only when it
  // meets its newline.
  if (file->size() < 2 || (*file)[file->size() - 1] != '\n') {
    file->push_back('\r');
    file->push_back('\n');
  }
  file->push_back(kEndOfFile);
  return true;
}
