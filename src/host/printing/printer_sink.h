#pragma once
// Where the printer ports' bytes go. A sink receives the bytes of one port
// and is told when a print job ends; it opens its target at the first byte
// of a job, so that a job that fails leaves the program running and the
// user told.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // One byte of the current job. False when it could not be delivered (the
  // target cannot be opened, a write failed); the sink then drops the rest
  // of the job without trying again.
  virtual bool Byte(uint8_t value) = 0;
  // The program ended the job sent for printer profile `profileNumber`.
  // False when the job failed. A job without bytes is no job.
  virtual bool EndJob(int profileNumber) = 0;
  // A sentence for the user: where the last job went, or why it failed.
  virtual std::string Message() const = 0;
  // True while bytes of an unfinished job have been taken.
  virtual bool InJob() const = 0;
};

// What a sink may need from its host.
struct PrinterSinkContext {
  // "LPT1", "LPT2", "COM1", "COM2" or "PRN".
  std::string portName;
  // A name stem for the next job's file, unique within the run and sorting
  // in job order: the date and time with a sequence number on the window
  // host, a sequence number alone on the script host (so runs repeat).
  std::function<std::string()> jobStem;
  // Where "pdf" and "file" put their files when the output names no
  // directory: "printouts" inside the book, or the script host's --out.
  std::string printoutDirectory;
  // The paper the virtual printer feeds: "letter" or "a4".
  std::string paper = "letter";
  // Told the PDF of each printout "pdf" saved, when set (the window host
  // shows it in the desktop's viewer).
  std::function<void(const std::string& pdfPath)> printoutSaved;
  // The code page the program's text is in (the book's), which the virtual
  // printer's character table is set to; unset: 437.
  std::function<uint16_t()> codePage;
};

// Makes a sink of one kind from the text after "kind:" in an output. Returns
// null and sets `error` when the argument is not usable.
using PrinterSinkMaker = std::function<std::unique_ptr<PrinterSink>(
    const std::string& argument, const PrinterSinkContext& context, std::string* error)>;

// A sink from an output: "pdf[:DIR]" (each job printed on the virtual printer,
// a PDF and PNG pages per job in DIR), "lp[:ARGS]" (the virtual printer's
// PDF handed to "lp ARGS"), "pdfpipe:COMMAND" (that PDF piped into COMMAND),
// "file[:DIR]" (the raw bytes, a new file per job
// in DIR), "append:FILE" or "raw:FILE" (every job's bytes written to the end
// of FILE, which may be a printer device), "pipe:COMMAND" (each job's bytes
// piped into COMMAND, run by /bin/sh) or "none" (bytes dropped).
std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& output, const PrinterSinkContext& context,
                                             std::string* error);
// The kinds known, for messages: "append, file, lp, none, pdf, pdfpipe, pipe, raw".
std::string PrinterSinkKinds();
// True when `kind` (an output's text before its ":") names a sink.
bool IsPrinterSinkKind(const std::string& kind);
