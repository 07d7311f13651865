#include "host/printing/virtual_printer_job.h"

#include "host/text/translation.h"

vprinter::PrintedDocument RenderJob(const std::vector<uint8_t>& bytes, int profileNumber,
                                    const std::string& paper) {
  vprinter::RenderOptions options;
  options.paper = paper == "a4" ? vprinter::PaperSize::kA4 : vprinter::PaperSize::kLetter;
  if (!vprinter::PrinterForProfile(profileNumber, &options.family, &options.lineInches))
    vprinter::DetectFamily(bytes.data(), bytes.size(), &options.family);
  return vprinter::RenderStream(bytes, options);
}

std::string WarningNote(const vprinter::PrintedDocument& document) {
  if (document.warnings.empty()) return "";
  std::string note = "; the printer skipped ";
  bool first = true;
  for (const auto& [text, count] : document.warnings) {
    note += (first ? "" : ", ") + text + (count > 1 ? " (" + std::to_string(count) + " times)" : "");
    first = false;
  }
  return note;
}

std::string PageCount(size_t pages) { return TrCount("%lu page", "%lu pages", pages); }
