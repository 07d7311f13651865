// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/printing/virtual_printer_job.h"

#include <cctype>
#include <string>
#include <vector>

#include "host/text/translation.h"

vprinter::PrintedDocument RenderJob(const std::vector<uint8_t>& bytes, int profileNumber,
                                    const std::string& paper, uint16_t codePage) {
  vprinter::RenderOptions options;
  options.codePage = codePage;
  options.paper = paper == "a4" ? vprinter::PaperSize::kA4 : vprinter::PaperSize::kLetter;
  if (!vprinter::PrinterForProfile(profileNumber, &options.family, &options.lineInches))
    vprinter::DetectFamily(bytes.data(), bytes.size(), &options.family);
  return vprinter::RenderStream(bytes, options);
}

namespace {

// What the virtual printer tells of a stream it could not make sense of,
// for the catalogue: its numbers (a count, a byte in hex) stand as %s.
[[maybe_unused]] constexpr const char* kPrinterWarnings[] = {
    N_("unknown command ESC %s skipped"),
    N_("unknown control code %s ignored"),
    N_("unknown graphics byte %s ignored"),
    N_("unknown graphics control ETX %s ignored"),
    N_("graphics mode %s not supported; its data skipped"),
    N_("48-dot graphics mode %s skipped"),
    N_("9-pin graphics mode not supported; its data skipped"),
    N_("raster graphics coding %s not supported"),
    N_("raster graphics without a density; its data skipped"),
    N_("graphics count promised %s more bytes than the stream holds"),
    N_("stream ended inside a command"),
    N_("stream ended inside raster graphics"),
    N_("dots beside the sheet dropped"),
    N_("graphics wider than the carriage; dots beyond its end dropped"),
    N_("head moved above the top of the page; held at the top"),
    N_("text beyond the end of the carriage dropped"),
    N_("column pitch that is not three digits ignored"),
    N_("ESC L with a count that is not two digits ignored"),
    N_("ESC L with a count that is not three digits ignored"),
    N_("ESC T with a count that is not two digits ignored"),
    N_("graphics count that is not three digits ignored"),
    N_("graphics count that is not four digits ignored"),
    N_("repeat count that is not four digits ignored"),
};

// A word of a warning that is one of its numbers: decimal digits, or a
// byte as two hex digits.
bool IsNumber(const std::string& word) {
  if (word.empty()) return false;
  const bool digits = word.find_first_not_of("0123456789") == std::string::npos;
  const bool hexByte = word.size() == 2 && word.find_first_not_of("0123456789ABCDEF") == std::string::npos;
  return digits || hexByte;
}

// The warning in the user's language: looked up with its numbers as %s,
// which then take their places again. A warning the catalogue lacks stays
// as it is.
std::string TranslatedWarning(const std::string& text) {
  if (text.find('%') != std::string::npos) return text;
  std::string pattern;
  std::vector<std::string> numbers;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    if (IsNumber(word)) {
      numbers.push_back(word);
      word = "%s";
    }
    pattern += (at ? " " : "") + word;
    at = end + 1;
  }
  const std::string translated = Tr(pattern.c_str());
  if (translated == pattern) return text;
  // The numbers in order; a translation may take them as %1$s, %2$s.
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < translated.size(); ++i) {
    if (translated[i] != '%' || i + 1 >= translated.size()) {
      out += translated[i];
      continue;
    }
    size_t index = next;
    size_t j = i + 1;
    if (std::isdigit(uint8_t(translated[j])) && j + 1 < translated.size() && translated[j + 1] == '$') {
      index = size_t(translated[j] - '1');
      j += 2;
    }
    if (j < translated.size() && translated[j] == 's') {
      out += index < numbers.size() ? numbers[index] : std::string();
      next = index + 1;
      i = j;
    } else {
      out += translated[i];
    }
  }
  return out;
}

}  // namespace

std::string WarningNote(const vprinter::PrintedDocument& document) {
  if (document.warnings.empty()) return "";
  std::string items;
  for (const auto& [text, count] : document.warnings) {
    if (!items.empty()) items += ", ";
    items += TranslatedWarning(text);
    if (count > 1) items += " (" + TrCount("%lu time", "%lu times", (unsigned long)count) + ")";
  }
  return TrFormat("; the printer skipped %s", items.c_str());
}

std::string PageCount(size_t pages) { return TrCount("%lu page", "%lu pages", pages); }
