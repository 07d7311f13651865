// tintamo-tool: one command with subcommands for making and inspecting what
// the colouring book reads and writes.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/common/book_location.h"
#include "host/text/translation.h"
#include "tool_command.h"

namespace {

std::vector<ToolCommand>& Registry() {
  static std::vector<ToolCommand> commands;
  return commands;
}

void PrintOverview(FILE* out) {
  std::fputs(Tr("Usage: tintamo-tool COMMAND [ARGUMENTS...]\n"
                "Makes and inspects the files of a Tintamo colouring book.\n\n"
                "Commands:\n"),
             out);
  for (const ToolCommand& c : Registry()) std::fprintf(out, "  %-10s %s\n", c.name, Tr(c.summary));
  std::fputs(Tr("\n'tintamo-tool COMMAND --help' describes a command.\n"), out);
}

}  // namespace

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
