#include "host/printing/virtual_printer_job.h"

vprinter::PrintedDocument RenderJob(const std::vector<uint8_t>& bytes, int profileNumber,
                                    const std::string& paper, uint16_t codePage) {
  vprinter::RenderOptions options;
  options.codePage = codePage;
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

std::string PageCount(size_t pages) { return std::to_string(pages) + (pages == 1 ? " page" : " pages"); }
