// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual printer's list of what it skipped, in the user's language:
// each warning is looked up with its numbers as %s and gets them back in
// the translation's order; one the catalogue lacks stays in English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/printing/virtual_printer_job.h"
#include "host/text/translation.h"
#include "hosts/host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

// Builds one document with three warnings and checks the note made from it twice, first
// untranslated, then against a small German catalogue compiled on the spot into a temporary
// directory. The untranslated check must come first, because the chosen language is shared state
// that lasts until the next StartTranslation.
vprinter::PrintedDocument Warned() {
  vprinter::PrintedDocument document;
  document.warnings = {{"unknown command ESC 7E skipped", 2},
                       {"graphics count promised 12 more bytes than the stream holds", 1},
                       {"a warning of 5 kinds", 1}};
  return document;
}

}  // namespace

TEST(PrinterWarningNote, ListsTheWarningsInTheUsersLanguage) {
  EXPECT_EQ(WarningNote(vprinter::PrintedDocument{}), "");
  // The entries come out sorted by their English text, not in the order given above, and only a
  // count above 1 is shown, as in "(2 times)".
  EXPECT_EQ(
      WarningNote(Warned()),
      "; the printer skipped a warning of 5 kinds, graphics count promised 12 more bytes than the stream "
      "holds, unknown command ESC 7E skipped (2 times)");

  TempDirectory dir("printer-warning-note");
  const fs::path messages = dir.path / "de" / "LC_MESSAGES";
  fs::create_directories(messages);
  // The temporary stream closes at the end of this statement, so the catalogue is fully on disk
  // before msgfmt reads it. No entry matches the "5 kinds" warning, which tests the fallback.
  std::ofstream(dir.path / "de.po")
      << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
         "msgid \"; the printer skipped %s\"\nmsgstr \"; übersprungen: %s\"\n\n"
         "msgid \"unknown command ESC %s skipped\"\nmsgstr \"ESC %s unbekannt\"\n\n"
         "msgid \"graphics count promised %s more bytes than the stream holds\"\n"
         "msgstr \"%1$s Grafikbytes fehlen\"\n\n"
         "msgid \"%lu time\"\nmsgid_plural \"%lu times\"\nmsgstr[0] \"%lu Mal\"\nmsgstr[1] \"%lu Mal\"\n";
  const std::string compile =
      "msgfmt -o '" + (messages / "tintamo.mo").string() + "' '" + (dir.path / "de.po").string() + "'";
  // Skipping here leaves the language untouched.
  if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "msgfmt is not installed";
  StartTranslation("de", dir.path.string());
  const std::string german = WarningNote(Warned());
  StartTranslation("", "");
  // The order still follows the English texts: sorted in German, "12 Grafikbytes" would come
  // first.
  EXPECT_EQ(german, "; übersprungen: a warning of 5 kinds, 12 Grafikbytes fehlen, ESC 7E unbekannt (2 Mal)");
}
