// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sink kinds every host has; printer_sink.cpp lists them.
#include "host/printing/printer_sink.h"

std::unique_ptr<PrinterSink> MakeFileJobSink(const std::string& directory, const PrinterSinkContext& context,
                                             std::string* error);
std::unique_ptr<PrinterSink> MakeAppendSink(const std::string& path, const PrinterSinkContext& context,
                                            std::string* error);
std::unique_ptr<PrinterSink> MakePipeSink(const std::string& command, const PrinterSinkContext& context,
                                          std::string* error);
std::unique_ptr<PrinterSink> MakeNoneSink(const std::string& argument, const PrinterSinkContext& context,
                                          std::string* error);
std::unique_ptr<PrinterSink> MakePdfSink(const std::string& directory, const PrinterSinkContext& context,
                                         std::string* error);
std::unique_ptr<PrinterSink> MakePdfPipeSink(const std::string& command, const PrinterSinkContext& context,
                                             std::string* error);
// The arguments for "lp" of an "lp:" output: "-d NAME" for a bare queue
// name (printable, without blanks, "/", "#", quotes or "\\", as CUPS names
// are), or the text itself when it starts with "-" ("-d Office -o x=y").
// False with `error` for a name CUPS could not have.
bool SpoolerArguments(const std::string& argument, std::string* lpArguments, std::string* error);
std::unique_ptr<PrinterSink> MakeSpoolerSink(const std::string& arguments, const PrinterSinkContext& context,
                                             std::string* error);
// The web page's sink: each job printed on the virtual printer, its pages
// handed to the page as images (web_page_sink.cpp).
std::unique_ptr<PrinterSink> MakePageImageSink(const std::string& argument, const PrinterSinkContext& context,
                                               std::string* error);
