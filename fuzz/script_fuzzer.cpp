// SPDX-License-Identifier: GPL-3.0-or-later
// The script host's scripts: parsed into commands as the host does before
// anything runs.
#include <string>
#include <vector>

#include "host/script/script.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ParseScript(std::string(reinterpret_cast<const char*>(data), size), &commands, &error);
  return 0;
}
