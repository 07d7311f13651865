// SPDX-License-Identifier: GPL-3.0-or-later
// tintamo-tool book: a book of one's own, made, filled with pictures,
// reordered and checked; a thin command line over bookmaker/book_edit.h.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "book_tool.h"
#include "bookmaker/book_edit.h"
#include "bookmaker/book_files.h"
#include "bookmaker/image_files.h"
#include "bookmaker/text_fit.h"
#include "host/common/book_location.h"
#include "host/text/translation.h"
#include "picture/packed_format.h"
#include "tool_command.h"

namespace {

// Runs the `book` commands: RunBook takes the first word as the command and hands the words after
// it to one handler. A handler checks its words, loads the book with Open where one must exist
// already, and leaves the change itself to a single call of an editing function. The loaded Book
// is a local of the handler, so nothing is carried from one command to the next. Results go to
// standard output; errors go through Fail, which gives exit status 1, while a wrong command line
// gives 2.
int Usage(FILE* out) {
  std::fputs(Tr("Usage: tintamo-tool book new DIR\n"
                "       tintamo-tool book add DIR IMAGE... [--title TEXT] [--kind 8pa|4pa]\n"
                "              [--description FILE] [--photo | --line-art]\n"
                "       tintamo-tool book remove DIR PICTURE\n"
                "       tintamo-tool book move DIR PICTURE POSITION\n"
                "       tintamo-tool book rename DIR PICTURE TITLE\n"
                "       tintamo-tool book list DIR\n"
                "       tintamo-tool book check DIR [--verbose]\n"
                "       tintamo-tool book archive DIR [--name NAME.CMB] | --unpack\n"
                "\n"
                "new      A book ready to colour in DIR (missing or empty): the title pages,\n"
                "         options, printers, setup, palette and font of the default book,\n"
                "         empty pictures/, desc/ and demo/, and a list without pictures.\n"
                "add      Each image (PNG, JPEG, SVG or PBM) packed as `picture pack` packs\n"
                "         it (a photo cleaned up), checked as `picture check --strict`\n"
                "         checks it, and added at the end of the list. The title (default:\n"
                "         from the image's file name) must fit the title box: two lines,\n"
                "         split by a '\\', of at most 72 pixels each. The picture's file\n"
                "         name is made from the title, at most 8 letters and digits, with\n"
                "         a number where the book has the name already. --kind 4pa makes\n"
                "         the coarser kind (default 8pa); --description gives a text file\n"
                "         of a few lines for the picture's description page, which must\n"
                "         fit it. --title and --description go with a single image.\n"
                "remove   The picture (its number in the list, or its name) out of the list,\n"
                "         with its picture file, description and demonstration.\n"
                "move     The picture to another place (from 1) in the list.\n"
                "rename   A new title for the picture.\n"
                "list     The pictures in order: number, name and kind, title.\n"
                "check    Every picture of the list there and passing the strict picture\n"
                "         check, the list as the program reads it, every title fitting\n"
                "         the title box and every description its page. Exit status 1\n"
                "         on any problem; --verbose shows every picture's check.\n"
                "archive  The pictures and descriptions into one combined archive (default\n"
                "         BOOK.CMB) that the list names on its first line; --unpack takes\n"
                "         them out into pictures/ and desc/ again.\n"
                "\n"
                "Every change is made as a whole or not at all: a failure, a full disk or a\n"
                "write-protected book leaves the book as it was, with one line that says why\n"
                "(exit status 1; 2 for a wrong command line).\n"),
             out);
  // The stream tells the two cases apart: help that was asked for goes to stdout and is a success,
  // while usage on stderr answers a wrong command line. Callers can therefore return Usage(...)
  // directly.
  return out == stdout ? 0 : 2;
}

// One line, whatever the reason brings along (a decoder's message may end
// in a line break or hold several).
int Fail(const char* command, const std::string& error) {
  std::string line;
  for (const char c : error) {
    if (c == '\n' || c == '\r') {
      // A run of breaks becomes one space and a leading one nothing, so "bad\r\nfile\n" comes out
      // as "bad file" once the trailing space is dropped below.
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(stderr, "tintamo-tool book %s: %s\n", command, line.c_str());
  return 1;
}

// On failure the reason is already printed and `status` holds the exit status to return; on
// success `status` is left alone.
bool Open(const char* command, const std::string& directory, Book* book, int* status) {
  std::string error;
  if (OpenBook(directory, book, &error)) return true;
  *status = Fail(command, error);
  return false;
}

// "my_house-2.png" -> "My house 2", shortened at a word, or a letter, until
// it fits the title box.
std::string TitleFromFileName(const std::string& path, const Book& book) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken.
  std::string stem = path.substr(path.find_last_of('/') + 1);
  // Only the last extension goes: "a.b.png" gives "a.b". A name whose only dot comes first, such
  // as ".png", stays whole, as does one without a dot.
  stem = stem.substr(0, stem.rfind('.') == 0 ? stem.size() : stem.rfind('.'));
  std::string title;
  for (const char c : stem) {
    // Unsigned, so that the bytes of a UTF-8 letter count as 128 and up; they fail the ASCII test
    // below and are left out of the title.
    const auto b = static_cast<unsigned char>(c);
    if (c == '_' || c == '-' || c == ' ') {
      if (!title.empty() && title.back() != ' ') title += ' ';
    } else if (b >= 32 && b < 127 && c != '"' && c != '\\') {
      title += c;
    }
  }
  while (!title.empty() && title.back() == ' ') title.pop_back();
  // A name made only of separators or dropped characters leaves nothing, and title[0] below needs
  // a character.
  if (title.empty()) title = "Picture";
  title[0] = char(std::toupper(static_cast<unsigned char>(title[0])));
  // Without the book's font there are no widths to measure by, so the title goes back uncut.
  if (!book.hasFont) return title;
  // TitleProblem answers with an empty string when the title fits. Stopping at one character ends
  // the loop even if that one is still refused.
  while (title.size() > 1 && !TitleProblem(title, book.advance).empty()) {
    const size_t space = title.rfind(' ');
    // "My old house" is cut to "My old", then "My", and with no space left to "M". Each pass
    // removes at least one character.
    title.resize(space != std::string::npos && space > 0 ? space : title.size() - 1);
  }
  return title;
}

// Open is not used here, since the directory holds no book yet.
int New(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage(stderr);
  const std::string defaultBook = DefaultBookFor(OwnExecutablePath(), TINTAMO_BUILT_BOOK);
  std::string error;
  if (!MakeNewBook(args[0], defaultBook, &error)) return Fail("new", error);
  std::printf("%s: a new book with no pictures; add some with 'tintamo-tool book add %s IMAGE'\n",
              args[0].c_str(), args[0].c_str());
  return 0;
}

// All images are converted and checked in memory first, then handed to AddToBook in one call. If
// the third of five images fails, the book has not been touched.
int Add(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  std::string title, descriptionFile;
  // Kept apart from the text, so that an empty --title still counts as given and is not replaced
  // by one made from the file name.
  bool titled = false;
  PictureOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--title" || a == "--kind" || a == "--description") {
      // The next word is the value whatever it looks like: `--title --photo` sets the title
      // "--photo".
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool book add", a);
      const std::string& value = args[++i];
      if (a == "--title") {
        title = value;
        titled = true;
      } else if (a == "--description") {
        descriptionFile = value;
      } else if (value == "8pa" || value == "4pa") {
        options.kind = value == "8pa" ? kFullPicture : kQuarterPicture;
      } else {
        std::fprintf(stderr, "tintamo-tool book add: --kind is 8pa or 4pa\n");
        return 2;
      }
    } else if (a == "--photo") {
      // --photo and --line-art set the same field, so the later one on the command line wins.
      options.cleanup = Cleanup::kPhoto;
    } else if (a == "--line-art") {
      options.cleanup = Cleanup::kLineArt;
    } else if (!a.empty() && a[0] == '-') {
      return Usage(stderr);
    } else {
      // The first plain word is the book's directory and the others are images, wherever the
      // options stand between them.
      files.push_back(a);
    }
  }
  if (files.size() < 2) return Usage(stderr);
  if (files.size() > 2 && (titled || !descriptionFile.empty())) {
    std::fprintf(stderr, "tintamo-tool book add: --title and --description go with a single image\n");
    return 2;
  }
  Book book;
  int status = 0;
  if (!Open("add", files[0], &book, &status)) return status;
  std::vector<NewPicture> pictures;
  std::string error;
  for (size_t i = 1; i < files.size(); ++i) {
    const std::string& image = files[i];
    MadePicture made;
    if (!MakePictureFromFile(image, options, &made, &error)) return Fail("add", image + ": " + error);
    NewPicture p;
    p.kind = options.kind;
    p.file = made.file;
    p.title = titled ? title : TitleFromFileName(image, book);
    std::string report;
    if (!PassesStrictCheck(p.file, p.kind, image, &report)) {
      // The full report comes out first, because the line from Fail refers to it as "above".
      std::fputs(report.c_str(), stderr);
      return Fail("add", image +
                             ": the packed picture fails the strict picture check (above); the book is "
                             "unchanged");
    }
    // The program loads a description of at most 64 KiB; a page shows far less.
    if (!descriptionFile.empty() && !ReadWholeBookFile(descriptionFile, &p.description, &error, 0xFFFF))
      return Fail("add", error);
    if (!descriptionFile.empty() && p.description.empty())
      return Fail("add", descriptionFile + ": the description is empty");
    pictures.push_back(std::move(p));
  }
  std::vector<std::string> names;
  if (!AddToBook(&book, pictures, &names, &error)) return Fail("add", error);
  // The new pictures are the last entries of the list, which by now includes them. With 12 entries
  // of which 2 are new, the numbers are 12 - 2 + 0 + 1 = 11, then 12.
  for (size_t i = 0; i < names.size(); ++i)
    std::printf("%s: %zu. \"%s\" %s%s\n", book.directory.c_str(),
                book.list.entries.size() - names.size() + i + 1, pictures[i].title.c_str(), names[i].c_str(),
                kPictureGeometry[pictures[i].kind].extension);
  return 0;
}

int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage(stderr);
  Book book;
  int status = 0;
  if (!Open("list", args[0], &book, &status)) return status;
  if (!book.list.archive.empty()) std::printf("pictures in the archive %s\n", book.list.archive.c_str());
  for (size_t i = 0; i < book.list.entries.size(); ++i) {
    const ListEntry& e = book.list.entries[i];
    // Only whether the description can be read matters here; its bytes are thrown away.
    std::vector<uint8_t> ignored;
    // Numbers count from 1, as the other commands take them. Twelve columns hold an
    // eight-character name with its dot and three-character kind, which keeps the titles in line.
    std::printf("%2zu. %-12s %s%s\n", i + 1, (e.name + kPictureGeometry[e.kind].extension).c_str(),
                e.title.c_str(), ReadEntryDescription(book, i, &ignored) ? "  (description)" : "");
  }
  return 0;
}

// remove, move and rename: one entry of the list, by number or name.
int Entry(const std::string& command, const std::vector<std::string>& args) {
  // remove takes DIR and PICTURE; move and rename take a third word, the position or the title.
  const size_t wanted = command == "remove" ? 2 : 3;
  if (args.size() != wanted) return Usage(stderr);
  Book book;
  int status = 0;
  if (!Open(command.c_str(), args[0], &book, &status)) return status;
  size_t index = 0;
  std::string error;
  if (!FindBookEntry(book, args[1], &index, &error)) return Fail(command.c_str(), error);
  // A copy, not a reference: removing or moving changes the list, and the name is still printed
  // afterwards.
  const ListEntry entry = book.list.entries[index];
  bool done = false;
  if (command == "remove") {
    done = RemoveFromBook(&book, index, &error);
  } else if (command == "move") {
    const std::string& p = args[2];
    // Digits only and at most four of them, so std::stoul below can neither throw nor overflow.
    // Zero, or a number past the end of the list, gets through and is passed on to MoveInBook.
    if (p.empty() || p.size() > 4 || p.find_first_not_of("0123456789") != std::string::npos) {
      std::fprintf(stderr, "tintamo-tool book move: the position is a number from 1\n");
      return 2;
    }
    // `index` counts from 0, while the position is passed on as typed, counting from 1.
    done = MoveInBook(&book, index, size_t(std::stoul(p)), &error);
  } else {
    // Only rename arrives here, since RunBook calls Entry for just three commands.
    done = RetitleInBook(&book, index, args[2], &error);
  }
  if (!done) return Fail(command.c_str(), error);
  std::printf("%s: %s %s\n", book.directory.c_str(),
              command == "remove" ? "removed"
              : command == "move" ? "moved"
                                  : "retitled",
              entry.name.c_str());
  return 0;
}

int Archive(const std::vector<std::string>& args) {
  std::string directory, name = kDefaultArchiveName;
  bool unpack = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--unpack") {
      unpack = true;
    } else if (args[i] == "--name") {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool book archive", args[i]);
      name = args[++i];
    } else if (directory.empty() && !args[i].empty() && args[i][0] != '-') {
      directory = args[i];
    } else {
      // Reached by an unknown option, an empty word or a second directory.
      return Usage(stderr);
    }
  }
  if (directory.empty()) return Usage(stderr);
  Book book;
  int status = 0;
  if (!Open("archive", directory, &book, &status)) return status;
  std::string error;
  // With --unpack the name plays no part: UnpackBookArchive gets only the book.
  if (unpack ? !UnpackBookArchive(&book, &error) : !PackBookArchive(&book, name, &error))
    return Fail("archive", error);
  if (unpack)
    std::printf("%s: the pictures are in pictures/ and desc/\n", directory.c_str());
  else
    std::printf("%s: the pictures are in %s\n", directory.c_str(), name.c_str());
  return 0;
}

int RunBook(const std::vector<std::string>& args) {
  if (args.empty()) return Usage(stderr);
  // Help is looked for among all the words before any command runs, so the handlers need no case
  // for it. It wins even where -h was meant as an option's value.
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return Usage(stdout);
  const std::string& command = args[0];
  // Without the command word, args[0] of a handler is its own first word, usually DIR. The test
  // for empty `args` above is what makes begin() + 1 valid.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "new") return New(rest);
  if (command == "add") return Add(rest);
  if (command == "list") return List(rest);
  if (command == "check") return RunBookCheck(rest);
  if (command == "archive") return Archive(rest);
  // These three share one handler, which therefore needs the command's name as well.
  if (command == "remove" || command == "move" || command == "rename") return Entry(command, rest);
  return Usage(stderr);
}

// Constructing this object during static initialisation is what makes the command known;
// everything else here is local to the file and is reached through RunBook. N_ follows the gettext
// custom of marking a text for translation without translating it on the spot.
const ToolCommandRegistration kRegistration({"book",
                                             N_("make a book of one's own: new, add, remove, move, "
                                                "rename, list, check, archive"),
                                             RunBook});

}  // namespace
