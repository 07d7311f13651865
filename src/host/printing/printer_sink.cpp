/*
 * Turns an output text such as "pipe:lpr -l" into a sink: the kind before the colon picks a maker
 * from one table, and the maker gets the rest as its argument. The kind check and the list of
 * kinds read the same table, so a new entry there reaches all three. The sink that drops its bytes
 * is defined here too.
 */
#include "host/printing/printer_sink.h"

#include <map>

#include "host/printing/printer_sinks_builtin.h"
#include "host/text/translation.h"

namespace {

// Every sink kind and the function that makes it.
const std::map<std::string, PrinterSinkMaker>& Registry() {
  // Built on the first call and then shared; the map's sorted keys put the kinds in alphabetical
  // order in messages.
  static const std::map<std::string, PrinterSinkMaker> registry = {
#ifdef __EMSCRIPTEN__
      // A web page has no files or commands of its own: it shows the pages.
      {"page", MakePageImageSink},
      {"none", MakeNoneSink},
#else
      {"file", MakeFileJobSink}, {"append", MakeAppendSink}, {"raw", MakeAppendSink},
      {"pdf", MakePdfSink},      {"lp", MakeSpoolerSink},    {"pdfpipe", MakePdfPipeSink},
      {"pipe", MakePipeSink},    {"none", MakeNoneSink},
#endif
  };
  return registry;
}

class NoneSink : public PrinterSink {
 public:
  bool Byte(uint8_t) override {
    // The byte is dropped, but the job still counts as open until EndJob.
    inJob_ = true;
    return true;
  }
  bool EndJob(int) override {
    inJob_ = false;
    return true;
  }
  std::string Message() const override { return Tr("printer output is switched off"); }
  bool InJob() const override { return inJob_; }

 private:
  bool inJob_ = false;
};

}  // namespace

std::unique_ptr<PrinterSink> MakeNoneSink(const std::string& argument, const PrinterSinkContext&,
                                          std::string* error) {
  if (!argument.empty()) {
    if (error) *error = "\"none\" takes no argument";
    return nullptr;
  }
  return std::make_unique<NoneSink>();
}

std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& output, const PrinterSinkContext& context,
                                             std::string* error) {
  // Only the first colon splits: "pipe:a:b" gives "pipe" and "a:b". Without one, substr(0, npos)
  // takes the whole text, so "none" and "none:" both give an empty argument.
  const size_t colon = output.find(':');
  const std::string kind = output.substr(0, colon);
  const std::string argument = colon == std::string::npos ? "" : output.substr(colon + 1);
  const auto found = Registry().find(kind);
  if (found == Registry().end()) {
    if (error) *error = "unknown printer output \"" + kind + "\" (known: " + PrinterSinkKinds() + ")";
    return nullptr;
  }
  // Collected locally so that the maker's reason can be prefixed with the full output text.
  std::string reason;
  auto sink = found->second(argument, context, &reason);
  if (!sink && error) *error = "printer output \"" + output + "\": " + reason;
  return sink;
}

bool IsPrinterSinkKind(const std::string& kind) { return Registry().count(kind) > 0; }

std::string PrinterSinkKinds() {
  std::string kinds;
  for (const auto& [kind, maker] : Registry()) kinds += (kinds.empty() ? "" : ", ") + kind;
  return kinds;
}
