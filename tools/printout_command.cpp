// tintamo-tool printout render IN.prn OUT.pdf|OUT.png [--family NAME]
//   [--profile N] [--paper letter|a4] [--dpi N] [--max-pages N]
// Renders a printer byte stream as the virtual dot-matrix printer prints it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/common/option_numbers.h"
#include "host/printing/page_png.h"
#include "tool_command.h"
#include "vprinter/page_output.h"
#include "vprinter/virtual_printer.h"

namespace {

// Returns the given status unchanged, so a caller can print the help and leave in one statement:
// stdout with 0 when help was asked for, stderr with 2 for a wrong command line.
int Usage(FILE* out, int status) {
  std::fputs(TrFormat("Usage: tintamo-tool printout render IN.prn OUT.pdf|OUT.png [options]\n"
                      "Prints a printer byte stream on the virtual dot-matrix printer.\n"
                      "  --family NAME   epson9, epson24, imagewriter, okidata, toshiba24, sixpin\n"
                      "                  (default: guessed from the stream)\n"
                      "  --profile N     printer profile 1-%d: its family and line width\n"
                      "  --paper NAME    letter (default) or a4\n"
                      "  --dpi N         resolution of the pages (default 300)\n"
                      "  --max-pages N   write at most N pages (default 50, as the program's\n"
                      "                  virtual printer)\n"
                      "A PNG output writes one file per page: OUT.png for one page, else\n"
                      "OUT-1.png, OUT-2.png, ...\n",
                      vprinter::ProfileCount())
                 .c_str(),
             out);
  return status;
}

// The size test comes first because s.size() - t.size() is unsigned and would wrap for a name
// shorter than the ending. Case counts: "OUT.PDF" does not end in ".pdf".
bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The options are all parsed before a file is opened. Returns 0 when the pages are written, 1 when
// a file cannot be read or written, 2 for a wrong command line.
int Render(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  vprinter::RenderOptions options;
  bool familyGiven = false;
  double dpi = 300;
  // The help text spells this default out as 50, so the two have to change together.
  int maxPages = int(vprinter::kMaxSheets);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // With the words "a.prn --dpi", i is 1 at the option and 1 + 1 < 2 fails, so no value follows.
    const bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") return Usage(stdout, 0);
    if (!hasValue &&
        (a == "--family" || a == "--profile" || a == "--paper" || a == "--dpi" || a == "--max-pages"))
      return MissingValue("printout", a);
    if (a == "--family" && hasValue) {
      // The ++i steps over the value, which would otherwise be taken for a file name next. Only
      // the family is set here: after an earlier --profile, its line width stays.
      if (!vprinter::FamilyFromName(args[++i], &options.family)) {
        std::fprintf(stderr, "printout: unknown family '%s'\n", args[i].c_str());
        return 2;
      }
      familyGiven = true;
    } else if (a == "--profile" && hasValue) {
      int profile = 0;
      // The || looks the profile up only once the number has parsed within range. The lookup fills
      // both the family and the line width.
      if (!ParseWholeNumber(args[++i], 1, vprinter::ProfileCount(), &profile) ||
          !vprinter::PrinterForProfile(profile, &options.family, &options.lineInches)) {
        std::fprintf(stderr, "printout: profile must be 1 to %d\n", vprinter::ProfileCount());
        return 2;
      }
      familyGiven = true;
    } else if (a == "--paper" && hasValue) {
      const std::string& paper = args[++i];
      if (paper == "a4")
        options.paper = vprinter::PaperSize::kA4;
      else if (paper == "letter")
        options.paper = vprinter::PaperSize::kLetter;
      else {
        std::fprintf(stderr, "printout: paper must be letter or a4\n");
        return 2;
      }
    } else if (a == "--dpi" && hasValue) {
      if (!ParseWholeDecimal(args[++i], 10, 1200, &dpi)) {
        std::fprintf(stderr, "printout: dpi must be 10 to 1200\n");
        return 2;
      }
    } else if (a == "--max-pages" && hasValue) {
      if (!ParseWholeNumber(args[++i], 1, 1000000, &maxPages)) {
        std::fprintf(stderr, "printout: --max-pages takes a number from 1 to 1000000\n");
        return 2;
      }
    } else if (!a.empty() && a[0] == '-') {
      // A lone "-" lands here too, so it cannot stand for standard input.
      std::fprintf(stderr, "printout: unknown option '%s'\n", a.c_str());
      return Usage(stderr, 2);
    } else {
      files.push_back(a);
    }
  }
  // Options may stand before, between or after the two names; only the order of the names counts,
  // input first.
  if (files.size() != 2) return Usage(stderr, 2);
  std::ifstream in(files[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "printout: cannot read %s\n", files[0].c_str());
    return 1;
  }
  // The extra parentheses keep this from being parsed as a function declaration. The stream buffer
  // iterators take every byte, white space included.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!familyGiven) {
    // A guess must not replace a family chosen by --family or --profile. Without a match the
    // printing still goes ahead, with the family that options holds.
    if (vprinter::DetectFamily(bytes.data(), bytes.size(), &options.family)) {
      std::fprintf(stderr, "printout: family %s (guessed from the stream)\n",
                   vprinter::FamilyName(options.family));
    } else {
      std::fprintf(stderr, "printout: no family recognised in the stream; printing as %s\n",
                   vprinter::FamilyName(options.family));
    }
  }
  vprinter::PrintedDocument document = vprinter::RenderStream(bytes, options);
  // Cutting the document itself makes the limit hold for both writers: 120 pages with a limit of
  // 50 leave the first 50.
  if (document.pages.size() > size_t(maxPages)) {
    std::fprintf(stderr, "printout: only the first %d of %zu pages are written (--max-pages N for more)\n",
                 maxPages, document.pages.size());
    document.pages.resize(size_t(maxPages));
  }
  for (const auto& [text, count] : document.warnings)
    std::fprintf(stderr, "printout: warning: %s (%d)\n", text.c_str(), count);

  std::string error;
  const std::string& out = files[1];
  if (EndsWith(out, ".pdf")) {
    if (!vprinter::WritePdf(document, out, dpi, &error)) {
      std::fprintf(stderr, "printout: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s: %zu page(s)\n", out.c_str(), document.pages.size());
  } else if (EndsWith(out, ".png")) {
    std::vector<std::string> written;
    if (!WritePagePngs(document, out, dpi, &written, &error)) {
      std::fprintf(stderr, "printout: %s\n", error.c_str());
      return 1;
    }
    // One document can become several PNG files, so each name written gets its own line.
    for (const std::string& name : written) std::printf("%s\n", name.c_str());
  } else {
    std::fprintf(stderr, "printout: the output must end in .pdf or .png\n");
    return 2;
  }
  return 0;
}

int Run(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h")
    return Usage(args.empty() ? stderr : stdout, args.empty() ? 2 : 0);
  // Drops the subcommand word, so that Render sees only options and file names.
  if (args[0] == "render") return Render(std::vector<std::string>(args.begin() + 1, args.end()));
  std::fprintf(stderr, "printout: unknown subcommand '%s'\n", args[0].c_str());
  return Usage(stderr, 2);
}

// The constructor adds the command to the tool's registry during static initialisation, before
// main looks it up. Nothing refers to this object by name. N_ only marks the summary; it is
// translated when the help is printed.
const ToolCommandRegistration kRegistration({"printout",
                                             N_("render printer byte streams as PDF or PNG pages"), Run});

}  // namespace
