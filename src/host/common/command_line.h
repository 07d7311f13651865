#pragma once
// The tintamo program's command line: up to four file names (title file,
// picture list, options file, setup file) with GNU-style options around
// them.
#include <string>
#include <vector>

#include "platform/machine/machine_config.h"

struct LaunchOptions {
  std::vector<std::string> fileNames;
  std::string bookDirectory;  // empty: found as the program's help says
  enum class HostKind { kSdl, kScript } host = HostKind::kSdl;
  std::string scriptPath;
  std::string outDirectory;
  machine::MachineConfig machine;
  // "auto" lets the window host plug in joystick A when a gamepad is there.
  bool joystickAuto = true;
  std::vector<std::string> printerValues;
  // "letter" or "a4" for the virtual printer; empty: the hosts' default.
  std::string paper;
  // --scale integer: the window shows whole multiples of 320 x 240 only.
  bool wholeMultiples = false;
  bool setupOnly = false;
  // A bare polling program for the idle measurement and the window test.
  bool hostCheck = false;
  bool showHelp = false;
  bool showVersion = false;
  // --lang: the messages' language list; empty: as the locale says.
  std::string language;
};

// Parses argv. False with a one-line `error` for a wrong command line.
bool ParseCommandLine(int argc, char** argv, LaunchOptions* options, std::string* error);
// The text of --help.
std::string UsageText(const char* programName);
