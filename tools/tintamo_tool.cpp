// SPDX-License-Identifier: GPL-3.0-or-later
// tintamo-tool: one command with subcommands for making and inspecting what
// the colouring book reads and writes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/common/book_location.h"
#include "host/text/translation.h"
#include "tool_command.h"

namespace {

// Built on the first call, so a static registration in another source file finds a constructed
// vector whichever file initializes first.
std::vector<ToolCommand>& Registry() {
  static std::vector<ToolCommand> commands;
  return commands;
}

// The width of a terminal line the help keeps within.
constexpr size_t kHelpColumns = 79;

// Characters, not bytes: a translated summary is UTF-8.
size_t Columns(const std::string& text) {
  size_t n = 0;
  for (const char c : text) n += (uint8_t(c) & 0xC0) != 0x80;
  return n;
}

// `text` from column `column` on, broken at spaces so that no line passes
// kHelpColumns; the lines after the first start at column `indent`.
void PrintWrapped(FILE* out, const std::string& text, size_t column, size_t indent) {
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!line.empty() && column + Columns(line) + 1 + Columns(word) > kHelpColumns) {
      std::fprintf(out, "%s\n%*s", line.c_str(), int(indent), "");
      line.clear();
      column = indent;
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  std::fprintf(out, "%s\n", line.c_str());
}

void PrintOverview(FILE* out) {
  std::fputs(Tr("Usage: tintamo-tool COMMAND [ARGUMENTS...]\n"
                "Makes and inspects the files of a Tintamo colouring book.\n\n"
                "Commands:\n"),
             out);
  for (const ToolCommand& c : Registry()) {
    std::fprintf(out, "  %-10s ", c.name);
    PrintWrapped(out, Tr(c.summary), 3 + std::max<size_t>(10, std::strlen(c.name)), 13);
  }
  std::fputs(Tr("\n'tintamo-tool COMMAND --help' describes a command.\n"), out);
}

}  // namespace

// Copies the struct but not the text behind its pointers, so name and summary must outlive the
// registry.
ToolCommandRegistration::ToolCommandRegistration(const ToolCommand& command) {
  Registry().push_back(command);
}

const std::vector<ToolCommand>& ToolCommands() { return Registry(); }

int main(int argc, char** argv) {
  StartTranslationForProgram("", OwnExecutablePath());
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    PrintOverview(stdout);
    return argc < 2 ? 2 : 0;
  }
  if (!std::strcmp(argv[1], "--version")) {
    std::printf("tintamo-tool %s\n", TINTAMO_VERSION);
    return 0;
  }
  for (const ToolCommand& c : Registry()) {
    if (c.name == std::string(argv[1])) return c.run(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "tintamo-tool: %s\n\n", TrFormat("unknown command '%s'", argv[1]).c_str());
  PrintOverview(stderr);
  return 2;
}
