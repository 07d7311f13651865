// SPDX-License-Identifier: GPL-3.0-or-later
// tintamo-tool messages: builds a book's messages.msg, the program's own
// texts in one language, from that language's gettext catalogue. Each
// translation is converted into the book's code page and checked against
// the room its English text has on screen.
#include <gettext-po.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "graphics/font_file.h"
#include "resources/program_texts.h"
#include "tool_command.h"

namespace {

constexpr const char* kPrefix = "tintamo-tool messages";

int Usage() {
  std::fputs(Tr("Usage: tintamo-tool messages build --po LL.po --codepage N --font zelvan7.fnt\n"
                "         [--label-font zelvan7n.fnt] --out messages.msg\n"
                "Takes the program's own texts (of its sources outside src/host and src/app)\n"
                "from the catalogue, in code page N (437, 850, 852 or 866). Fails on a letter\n"
                "the code page lacks, a changed placeholder, or a text longer than its room.\n"),
             stderr);
  return 2;
}

// One message of the catalogue, with its strings copied out of the library. `program` is set when
// at least one of its source references is a program source, and `comments` is filled only then. A
// fuzzy translation is one that nobody has confirmed yet; Build treats it as missing.
struct CatalogueEntry {
  std::string english, translated, comments;
  bool fuzzy = false, program = false;
};

// Ends the process instead of returning: gettext's library does not allow its handler to return
// from a fatal error, and leaving on lesser errors too keeps Build from working on a catalogue
// that was read only in part. The filename is null when the error has no place in a file.
[[noreturn]] void CatalogueFails(const char* filename, size_t line, const char* text) {
  if (filename)
    std::fprintf(stderr, "%s: %s:%zu: %s\n", kPrefix, filename, line, text);
  else
    std::fprintf(stderr, "%s: %s\n", kPrefix, text);
  std::exit(1);
}

void OnCatalogueError(int severity, po_message_t, const char* filename, size_t line, size_t, int,
                      const char* text) {
  if (severity == PO_SEVERITY_WARNING) return;
  CatalogueFails(filename, line, text);
}

// Called for errors that concern two messages, such as a duplicate definition. Only the first
// place is reported.
void OnCatalogueError2(int severity, po_message_t, const char* filename, size_t line, size_t, int,
                       const char* text, po_message_t, const char*, size_t, size_t, int, const char*) {
  if (severity == PO_SEVERITY_WARNING) return;
  CatalogueFails(filename, line, text);
}

// A text of the program itself, not of a host, the tool or the page.
bool IsProgramSource(const std::string& file) {
  // rfind with position 0 can match only at the start, so each call is a prefix test:
  // src/graphics/a.cpp passes, while src/host/a.cpp and tools/a.cpp do not.
  return file.rfind("src/", 0) == 0 && file.rfind("src/host/", 0) != 0 && file.rfind("src/app/", 0) != 0;
}

// Appends the catalogue's live messages to `entries`, those of other sources included; Build
// passes over them by their `program` flag. Returns false if the file cannot be read, but an error
// the library reports as more than a warning ends the process in the handlers above.
bool ReadCatalogue(const std::string& path, std::vector<CatalogueEntry>* entries) {
  const po_xerror_handler handler = {&OnCatalogueError, &OnCatalogueError2};
  po_file_t file = po_file_read(path.c_str(), &handler);
  if (!file) {
    std::fprintf(stderr, "%s: cannot read %s\n", kPrefix, path.c_str());
    return false;
  }
  po_message_iterator_t it = po_message_iterator(file, nullptr);
  while (po_message_t message = po_next_message(it)) {
    // The message with an empty msgid is the catalogue's header, not a text.
    if (po_message_is_obsolete(message) || po_message_msgid(message)[0] == 0) continue;
    CatalogueEntry entry;
    entry.english = po_message_msgid(message);
    entry.translated = po_message_msgstr(message);
    entry.fuzzy = po_message_is_fuzzy(message);
    // The library returns null after the last reference, which ends the loop. One program source
    // is enough, even if a host shares the text.
    for (int i = 0; po_filepos_t pos = po_message_filepos(message, i); ++i)
      if (IsProgramSource(po_filepos_file(pos))) entry.program = true;
    // The library joins the comments into a string of its own on each call.
    if (entry.program) entry.comments = po_message_extracted_comments(message);
    entries->push_back(entry);
  }
  po_message_iterator_free(it);
  // Frees the library's strings as well; the entries hold copies, so they stay valid.
  po_file_free(file);
  return true;
}

// UTF-8 into the code page; false with the first letter it lacks.
bool ToCodePage(const std::string& text, int codePage, std::string* out, std::string* missing) {
  iconv_t cd = iconv_open(("CP" + std::to_string(codePage)).c_str(), "UTF-8");
  if (cd == iconv_t(-1)) {
    *missing = "(no conversion)";
    return false;
  }
  std::string in = text;
  char* inPtr = in.data();
  size_t inLeft = in.size();
  // Large enough, since each of the code pages accepted by RunMessages takes one byte for a letter
  // and UTF-8 at least one. The extra byte keeps the buffer from being empty for an empty text.
  std::string buffer(in.size() + 1, '\0');
  char* outPtr = buffer.data();
  size_t outLeft = buffer.size();
  // On failure iconv leaves inPtr at the first sequence it could not convert, and the branch below
  // reads the letter from there.
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
  iconv_close(cd);
  if (!ok) {
    // The letter: the UTF-8 sequence where the conversion stopped.
    size_t length = 1;
    while (length < inLeft && (static_cast<unsigned char>(inPtr[length]) & 0xC0) == 0x80) ++length;
    *missing = std::string(inPtr, length);
    return false;
  }
  // Cuts off the part iconv did not fill: a two-byte letter in UTF-8 becomes one byte here, so the
  // result may be shorter than the input.
  buffer.resize(buffer.size() - outLeft);
  *out = buffer;
  return true;
}

// The rooms a text has, from its translators' comments: "(at most N
// columns)", "(exactly N columns)", "(at most N pixels)" (in the screen
// font) or "(at most N label pixels)" (in the bar's label font). A text
// shown in several places has a comment for each, and must fit every one.
struct Room {
  enum Kind { kColumns, kExactColumns, kPixels, kLabelPixels } kind = kColumns;
  int size = 0;
};
// Collects the rooms in the order of the comments. "(at most 20 columns)" gives kColumns with size
// 20. A text without such a comment gets an empty list, and Build then accepts it at whatever
// length.
std::vector<Room> RoomsOf(const std::string& comments) {
  static const std::regex rule(R"(\((at most|exactly) ([0-9]+) (columns|pixels|label pixels)\))");
  std::vector<Room> rooms;
  for (std::sregex_iterator it(comments.begin(), comments.end(), rule), end; it != end; ++it) {
    const std::smatch& m = *it;
    Room room;
    room.size = std::stoi(m[2]);
    if (m[3] == "pixels")
      room.kind = Room::kPixels;
    else if (m[3] == "label pixels")
      room.kind = Room::kLabelPixels;
    else
      room.kind = m[1] == "exactly" ? Room::kExactColumns : Room::kColumns;
    rooms.push_back(room);
  }
  return rooms;
}

int PixelWidth(const std::string& text, const FontGlyphs& font) {
  int width = 0;
  // The cast matters where char is signed: byte 0x81 would otherwise be a negative index instead
  // of 129.
  for (const char c : text) width += font.advance[static_cast<unsigned char>(c)];
  return width;
}

// Why `shown` (in the code page) does not fit its room, or empty.
std::string RoomProblem(const std::string& shown, const Room& room, const FontGlyphs& font,
                        const FontGlyphs& labelFont) {
  char why[96] = "";
  // One byte counts as one column, so a translation has to be converted first; in UTF-8 an
  // accented letter would count twice.
  const int columns = int(shown.size());
  if (room.kind == Room::kColumns && columns > room.size)
    std::snprintf(why, sizeof why, "%d columns, room for %d", columns, room.size);
  else if (room.kind == Room::kExactColumns && columns != room.size)
    std::snprintf(why, sizeof why, "%d columns, must be exactly %d", columns, room.size);
  else if (room.kind == Room::kPixels && PixelWidth(shown, font) > room.size)
    std::snprintf(why, sizeof why, "%d pixels wide, room for %d", PixelWidth(shown, font), room.size);
  else if (room.kind == Room::kLabelPixels && PixelWidth(shown, labelFont) > room.size)
    std::snprintf(why, sizeof why, "%d pixels wide in the label font, room for %d",
                  PixelWidth(shown, labelFont), room.size);
  return why;
}

// Returns false only if the file cannot be opened; an empty file gives true and no bytes.
bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ReadFont(const std::string& path, FontGlyphs* font) {
  std::vector<uint8_t> bytes;
  std::string error;
  // One message serves both failures. If the file could not be read, the decoder is not called and
  // `error` stays empty.
  if (ReadFile(path, &bytes) && DecodeScreenFont(bytes, font, &error)) return true;
  std::fprintf(stderr, "%s: %s: not a screen font %s\n", kPrefix, path.c_str(), error.c_str());
  return false;
}

// Checks every program text and reports all the problems it finds, at most one per translation,
// before it gives up, so a translator sees them in one go. The output file is opened only when
// there are none and the encoded size fits.
int Build(const std::string& poPath, int codePage, const std::string& fontPath,
          const std::string& labelFontPath, const std::string& outPath) {
  FontGlyphs font, labelFont;
  if (!ReadFont(fontPath, &font)) return 1;
  // Without a label font the bar's labels are drawn in the screen font.
  if (!ReadFont(labelFontPath.empty() ? fontPath : labelFontPath, &labelFont)) return 1;
  std::vector<CatalogueEntry> entries;
  if (!ReadCatalogue(poPath, &entries)) return 1;
  std::vector<ProgramTextPair> pairs;
  // The program looks a text up by its English alone, not its context.
  std::map<std::string, std::string> kept;
  int problems = 0;
  auto problem = [&](const CatalogueEntry& e, const std::string& why) {
    std::fprintf(stderr, "%s: %s: \"%s\": %s\n", kPrefix, poPath.c_str(), e.english.c_str(), why.c_str());
    ++problems;
  };
  for (const CatalogueEntry& e : entries) {
    if (!e.program) continue;
    const std::vector<Room> rooms = RoomsOf(e.comments);
    // The English screen keeps its own layout: only its columns are checked.
    for (const Room& room : rooms) {
      const bool columns = room.kind == Room::kColumns || room.kind == Room::kExactColumns;
      // This runs before untranslated entries are skipped, so an English text that breaks its own
      // column room fails the build even without a translation.
      const std::string englishProblem = columns ? RoomProblem(e.english, room, font, labelFont) : "";
      if (!englishProblem.empty()) problem(e, "the English text itself is " + englishProblem);
    }
    // A missing or unconfirmed translation is no problem; the text is just left out of the file.
    if (e.translated.empty() || e.fuzzy) continue;
    std::string shown, missing;
    // The conversion comes first because the checks below measure the code page bytes, not the
    // UTF-8.
    if (!ToCodePage(e.translated, codePage, &shown, &missing)) {
      problem(e, "code page " + std::to_string(codePage) + " lacks the letter " + missing);
      continue;
    }
    if (!SameConversions(e.english.c_str(), shown.c_str())) {
      problem(e, "the translation changes the placeholders");
      continue;
    }
    std::string why;
    for (const Room& room : rooms)
      if (why.empty()) why = RoomProblem(shown, room, font, labelFont);
    if (!why.empty()) {
      problem(e, "\"" + e.translated + "\" is " + why);
      continue;
    }
    // The same English can occur twice in a catalogue under different contexts. An equal second
    // translation is dropped, so each English text gets one pair; a different one is a problem,
    // since the lookup could not tell them apart.
    if (const auto same = kept.find(e.english); same != kept.end()) {
      if (same->second != shown)
        problem(e, "has two translations, and the program shows one text wherever it stands");
      continue;
    }
    kept[e.english] = shown;
    pairs.push_back({e.english, shown});
  }
  if (problems) return 1;
  const std::vector<uint8_t> bytes = EncodeProgramTexts(uint16_t(codePage), pairs);
  if (bytes.size() > kProgramTextsBytes) {
    std::fprintf(stderr, "%s: the texts take %zu bytes, more than the program holds (%zu)\n", kPrefix,
                 bytes.size(), kProgramTextsBytes);
    return 1;
  }
  std::ofstream out(outPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open or write leaves the stream in its failed state, so this one test covers both as
  // well as the flush itself.
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", kPrefix, outPath.c_str());
    return 1;
  }
  return 0;
}

// Reads options in pairs of name and value after "build"; if one is repeated, the last value
// counts. Returns 2 for a wrong command line, otherwise Build's result.
int RunMessages(const std::vector<std::string>& args) {
  if (args.empty() || args[0] != "build") return Usage();
  std::string po, font, labelFont, out;
  int codePage = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option != "--po" && option != "--codepage" && option != "--font" && option != "--label-font" &&
        option != "--out")
      return Usage();
    if (i + 1 >= args.size()) return MissingValue(kPrefix, option);
    const std::string& value = args[++i];
    if (option == "--po") po = value;
    if (option == "--font") font = value;
    if (option == "--label-font") labelFont = value;
    if (option == "--out") out = value;
    // A value that does not start with a number gives 0, the same as no --codepage at all, and the
    // check below refuses it.
    if (option == "--codepage") codePage = std::atoi(value.c_str());
  }
  // --label-font is missing here on purpose: Build falls back to the screen font when it is empty.
  if (po.empty() || font.empty() || out.empty()) return Usage();
  if (codePage != 437 && codePage != 850 && codePage != 852 && codePage != 866) {
    std::fprintf(stderr, "%s: code page must be 437, 850, 852 or 866\n", kPrefix);
    return 2;
  }
  return Build(po, codePage, font, labelFont, out);
}

const ToolCommandRegistration registration({"messages",
                                            N_("the program's own texts in a language (messages.msg)"),
                                            &RunMessages});

}  // namespace
