#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "host/text/translation.h"

// A subcommand of tintamo-tool ("picture", "archive", "font", ...). Each
// lives in its own *_command.cpp and registers itself with a static
// ToolCommandRegistration. `args` holds the words after the command's name.
struct ToolCommand {
  const char* name;
  const char* summary;  // one line for the overview of --help, marked N_() to be translated
  int (*run)(const std::vector<std::string>& args);
};

struct ToolCommandRegistration {
  explicit ToolCommandRegistration(const ToolCommand& command);
};

const std::vector<ToolCommand>& ToolCommands();

// An option that takes a value stands last on the line: says so in one line
// ("PREFIX: OPTION needs a value") and gives the status of a wrong command line.
inline int MissingValue(const char* prefix, const std::string& option) {
  std::fprintf(stderr, "%s: %s needs a value\n", prefix, option.c_str());
  return 2;
}
