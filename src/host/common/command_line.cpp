#include "host/common/command_line.h"

#include <getopt.h>

#include <cstring>

namespace {

enum OptionId {
  kBook = 1000,
  kHost,
  kScript,
  kOut,
  kMachine,
  kMouse,
  kJoystick,
  kPrinter,
  kPaper,
  kSetup,
  kHostCheck,
  kFreshBook,
  kHelp,
  kVersion,
  kScale,
};

const option kOptions[] = {
    {"book", required_argument, nullptr, kBook},
    {"host", required_argument, nullptr, kHost},
    {"script", required_argument, nullptr, kScript},
    {"out", required_argument, nullptr, kOut},
    {"machine", required_argument, nullptr, kMachine},
    {"mouse", required_argument, nullptr, kMouse},
    {"joystick", required_argument, nullptr, kJoystick},
    {"printer", required_argument, nullptr, kPrinter},
    {"paper", required_argument, nullptr, kPaper},
    {"setup", no_argument, nullptr, kSetup},
    {"host-check", no_argument, nullptr, kHostCheck},
    {"fresh-book", no_argument, nullptr, kFreshBook},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"scale", required_argument, nullptr, kScale},
    {nullptr, 0, nullptr, 0},
};

struct MachineName {
  const char* name;
  machine::AdapterKind adapter;
};
constexpr MachineName kMachines[] = {
    {"cga", machine::AdapterKind::kCga},          {"tandy", machine::AdapterKind::kTandy1000},
    {"pcjr", machine::AdapterKind::kPcJr},        {"ega", machine::AdapterKind::kEga},
    {"ega-mono", machine::AdapterKind::kEgaMono}, {"vga", machine::AdapterKind::kVga},
};

}  // namespace

bool ParseCommandLine(int argc, char** argv, LaunchOptions* o, std::string* error) {
  *o = LaunchOptions{};
  // getopt keeps its place in globals; start afresh, reporting nothing itself.
  optind = 0;
  opterr = 0;
  bool scriptGiven = false;
  for (;;) {
    const int id = getopt_long(argc, argv, ":", kOptions, nullptr);
    if (id == -1) break;
    const std::string value = optarg ? optarg : "";
    // An empty name ("--book=") would quietly mean the default place.
    if ((id == kBook || id == kScript || id == kOut) && value.empty())
      return *error = std::string("option ") +
                      (id == kBook     ? "--book"
                       : id == kScript ? "--script"
                                       : "--out") +
                      " needs a value",
             false;
    switch (id) {
      case kBook:
        o->bookDirectory = value;
        break;
      case kHost:
        if (value == "sdl")
          o->host = LaunchOptions::HostKind::kSdl;
        else if (value == "script")
          o->host = LaunchOptions::HostKind::kScript;
        else
          return *error = "--host takes sdl or script, not \"" + value + "\"", false;
        break;
      case kScript:
        o->scriptPath = value;
        scriptGiven = true;
        break;
      case kOut:
        o->outDirectory = value;
        break;
      case kMachine: {
        bool found = false;
        for (const MachineName& m : kMachines)
          if (value == m.name) o->machine.adapter = m.adapter, found = true;
        if (!found)
          return *error = "--machine takes cga, tandy, pcjr, ega, ega-mono or vga, not \"" + value + "\"",
                 false;
        break;
      }
      case kMouse:
        if (value == "present")
          o->machine.mouse = machine::MousePresence::kPresent;
        else if (value == "absent")
          o->machine.mouse = machine::MousePresence::kAbsent;
        else if (value == "refusing")
          o->machine.mouse = machine::MousePresence::kRefusing;
        else
          return *error = "--mouse takes present, absent or refusing, not \"" + value + "\"", false;
        break;
      case kJoystick:
        o->joystickAuto = false;
        if (value == "a" || value == "b" || value == "ab" || value == "none") {
          o->machine.joystickA = value.find('a') != std::string::npos;
          o->machine.joystickB = value.find('b') != std::string::npos;
        } else {
          return *error = "--joystick takes a, b, ab or none, not \"" + value + "\"", false;
        }
        break;
      case kPrinter:
        o->printerValues.push_back(value);
        break;
      case kPaper:
        if (value != "letter" && value != "a4")
          return *error = "--paper takes letter or a4, not \"" + value + "\"", false;
        o->paper = value;
        break;
      case kScale:
        if (value != "fit" && value != "integer")
          return *error = "--scale takes fit or integer, not \"" + value + "\"", false;
        o->wholeMultiples = value == "integer";
        break;
      case kSetup:
        o->setupOnly = true;
        break;
      case kHostCheck:
        o->hostCheck = true;
        break;
      case kFreshBook:
        o->freshBook = true;
        break;
      case kHelp:
        o->showHelp = true;
        break;
      case kVersion:
        o->showVersion = true;
        break;
      case ':':
        return *error = std::string("option ") + argv[optind - 1] + " needs a value", false;
      default:
        return *error = std::string("unknown option ") + argv[optind - 1], false;
    }
  }
  for (int i = optind; i < argc; ++i) o->fileNames.push_back(argv[i]);
  if (o->showHelp || o->showVersion) return true;
  if (o->fileNames.size() > 4)
    return *error = "at most four file names (title file, picture list, options file, setup file)", false;
  if (o->host == LaunchOptions::HostKind::kScript && !scriptGiven)
    return *error = "--host script needs --script FILE", false;
  if (scriptGiven && o->host != LaunchOptions::HostKind::kScript)
    return *error = "--script is read by the script host: add --host script", false;
  if (o->freshBook && !o->bookDirectory.empty())
    return *error = "--fresh-book starts your own copy of the default book again, not --book's", false;
  if (!o->outDirectory.empty() && o->host != LaunchOptions::HostKind::kScript)
    return *error = "--out is for the script host's outputs: add --host script", false;
  return true;
}

std::string UsageText(const char* programName) {
  std::string text = "Usage: ";
  text += programName;
  text += R"( [OPTION]... [TITLE-FILE [PICTURE-LIST [OPTIONS-FILE [SETUP-FILE]]]]
Tintamo, a colouring book, on an emulated PC.

The file names are read in the book directory; their defaults are
title.txt, kidsbook.txt, options.txt and parm.dat.

  --book DIR         the book to colour (default: the current directory if it
                     holds kidsbook.txt, else your own copy of the default
                     book, made on first start)
  --host sdl|script  a window (default), or headless with a script
  --script FILE      the script for --host script
  --out DIR          where the script host writes its outputs (default .)
  --machine KIND     the emulated PC: cga, tandy, pcjr, ega, ega-mono, vga
                     (default vga)
  --mouse STATE      present (default), absent or refusing
  --joystick WHICH   joysticks on the game port: a, b, ab or none (default:
                     joystick A when a gamepad is connected in the window;
                     the joysticks the script uses with the script host)
  --printer [PORT=]OUTPUT
                     where printer output goes, for one port (lpt1, lpt2,
                     com1, com2, prn) or all: pdf[:DIR] (the virtual
                     printer: a PDF and PNG pages per job), lp[:ARGS] (the
                     virtual printer's PDF to the spooler), pdfpipe:COMMAND
                     (that PDF into COMMAND), file[:DIR] (the
                     raw bytes, a file per job), append:FILE, raw:FILE,
                     pipe:COMMAND, none (default: pdf into BOOK/printouts in
                     the window, each printout opened in the desktop's
                     viewer; append:OUT/PORT.prn with the script host)
  --paper SIZE       the virtual printer's paper: letter or a4 (default: as
                     the locale's paper size says in the window, letter with
                     the script host)
  --scale fit|integer
                     the picture in the window: as large as fits (default),
                     or at whole multiples of 320 x 240 only
  --setup            run the setup program and end
  --fresh-book       start your own copy of the default book afresh; the
                     old one is kept in a dated folder beside it
  --host-check       instead of the book, a bare program that shows each key
                     and mouse press it gets (for checking a host)
  --help             show this help and end
  --version          show the version and end

In the window, F11 switches fullscreen and F12 saves a screenshot.
)";
  return text;
}
