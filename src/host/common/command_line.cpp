/*
 * Turns argv into a LaunchOptions and composes the help text. ParseCommandLine works in two
 * stages: a getopt_long loop checks and stores one option at a time, then the leftover arguments
 * become file names and the rules that tie several options together are checked. The first fault
 * ends the parse with one translated message in `error`. Option names and machine names come from
 * tables, while their wording in messages and in UsageText is separate text, so a new option or
 * machine has to be entered in both.
 */
#include "host/common/command_line.h"

#include <getopt.h>

#include <cstring>

#include "host/text/translation.h"

namespace {

// What getopt_long returns for each option. Starting at 1000 keeps the values clear of character
// codes, so none can collide with the ':' and '?' that getopt returns for errors.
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
  kHelp,
  kVersion,
  kScale,
  kLang,
};

// A null flag pointer makes getopt_long return the id in the last column. The all-zero entry ends
// the table; without it getopt would read past the array.
const option kOptions[] = {
    {"book", required_argument, nullptr, kBook},         {"host", required_argument, nullptr, kHost},
    {"script", required_argument, nullptr, kScript},     {"out", required_argument, nullptr, kOut},
    {"machine", required_argument, nullptr, kMachine},   {"mouse", required_argument, nullptr, kMouse},
    {"joystick", required_argument, nullptr, kJoystick}, {"printer", required_argument, nullptr, kPrinter},
    {"paper", required_argument, nullptr, kPaper},       {"setup", no_argument, nullptr, kSetup},
    {"host-check", no_argument, nullptr, kHostCheck},    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},         {"scale", required_argument, nullptr, kScale},
    {"lang", required_argument, nullptr, kLang},         {nullptr, 0, nullptr, 0},
};

// Pairs a --machine value with the adapter it selects.
struct MachineName {
  const char* name;
  machine::AdapterKind adapter;
};
// Matched exactly, in lower case. The error message for --machine and the help text spell these
// names out again, so keep all three in step.
constexpr MachineName kMachines[] = {
    {"cga", machine::AdapterKind::kCga},          {"tandy", machine::AdapterKind::kTandy1000},
    {"pcjr", machine::AdapterKind::kPcJr},        {"ega", machine::AdapterKind::kEga},
    {"ega-mono", machine::AdapterKind::kEgaMono}, {"vga", machine::AdapterKind::kVga},
};

}  // namespace

// `error` is written just before a false return and must not be null. The returns use the comma
// operator: the message is assigned first, then false is the result. After a failure `o` holds
// whatever was parsed up to that point.
bool ParseCommandLine(int argc, char** argv, LaunchOptions* o, std::string* error) {
  *o = LaunchOptions{};
  // getopt keeps its place in globals; start afresh, reporting nothing itself.
  optind = 0;
  // Keeps getopt from printing its own English messages on stderr; the cases at the end of the
  // switch word them instead.
  opterr = 0;
  // Remembered apart from the path, for the checks after the loop, because --host and --script may
  // come in either order.
  bool scriptGiven = false;
  for (;;) {
    // The option string names no short options. Its leading colon makes a missing value come back
    // as ':' instead of '?', so the two faults get different messages. GNU getopt also accepts
    // unambiguous abbreviations, such as --pap for --paper.
    const int id = getopt_long(argc, argv, ":", kOptions, nullptr);
    if (id == -1) break;
    // optarg is null for options without a value, and a std::string must not be built from a null
    // pointer.
    const std::string value = optarg ? optarg : "";
    // An empty name ("--book=") would quietly mean the default place.
    if ((id == kBook || id == kScript || id == kOut) && value.empty())
      return *error = TrFormat("option %s needs a value", id == kBook     ? "--book"
                                                          : id == kScript ? "--script"
                                                                          : "--out"),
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
          return *error = TrFormat("--host takes sdl or script, not \"%s\"", value.c_str()), false;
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
        // Giving --machine twice lets the last one win, as with the other options that store a
        // single value.
        for (const MachineName& m : kMachines)
          if (value == m.name) o->machine.adapter = m.adapter, found = true;
        if (!found)
          return *error = TrFormat("--machine takes cga, tandy, pcjr, ega, ega-mono or vga, not \"%s\"",
                                   value.c_str()),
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
          return *error = TrFormat("--mouse takes present, absent or refusing, not \"%s\"", value.c_str()),
                 false;
        break;
      case kJoystick:
        // Any explicit choice, even none, stops the window host from plugging in joystick A for a
        // gamepad.
        o->joystickAuto = false;
        if (value == "a" || value == "b" || value == "ab" || value == "none") {
          // The value is one of four known words here, so looking for the letters is enough: "ab"
          // sets both, "b" sets B alone, and "none" contains neither letter and clears both.
          o->machine.joystickA = value.find('a') != std::string::npos;
          o->machine.joystickB = value.find('b') != std::string::npos;
        } else {
          return *error = TrFormat("--joystick takes a, b, ab or none, not \"%s\"", value.c_str()), false;
        }
        break;
      case kPrinter:
        // Collected rather than replaced, since each --printer may name a different port; the
        // values are kept in the order given and are not checked here.
        o->printerValues.push_back(value);
        break;
      case kPaper:
        if (value != "letter" && value != "a4")
          return *error = TrFormat("--paper takes letter or a4, not \"%s\"", value.c_str()), false;
        o->paper = value;
        break;
      case kScale:
        if (value != "fit" && value != "integer")
          return *error = TrFormat("--scale takes fit or integer, not \"%s\"", value.c_str()), false;
        o->wholeMultiples = value == "integer";
        break;
      case kSetup:
        o->setupOnly = true;
        break;
      case kHostCheck:
        o->hostCheck = true;
        break;
      case kHelp:
        o->showHelp = true;
        break;
      case kVersion:
        o->showVersion = true;
        break;
      case kLang:
        o->language = value;
        break;
      case ':':
        // getopt has already stepped past the faulty option, so optind - 1 is the argument as the
        // user typed it.
        return *error = TrFormat("option %s needs a value", argv[optind - 1]), false;
      default:
        return *error = TrFormat("unknown option %s", argv[optind - 1]), false;
    }
  }
  // GNU getopt moves the file names behind the options by default, so they may be mixed on the
  // command line; from optind on only they remain, in their original order.
  for (int i = optind; i < argc; ++i) o->fileNames.push_back(argv[i]);
  // Help and version skip the checks below, so "--help --script x" still shows the help. A bad
  // value for an option has already been refused in the loop.
  if (o->showHelp || o->showVersion) return true;
  if (o->fileNames.size() > 4)
    return *error = Tr("at most four file names (title file, picture list, options file, setup file)"), false;
  if (o->host == LaunchOptions::HostKind::kScript && !scriptGiven)
    return *error = Tr("--host script needs --script FILE"), false;
  if (scriptGiven && o->host != LaunchOptions::HostKind::kScript)
    return *error = Tr("--script is read by the script host: add --host script"), false;
  // An empty --out was refused in the loop, so a non-empty directory means the option was given.
  if (!o->outDirectory.empty() && o->host != LaunchOptions::HostKind::kScript)
    return *error = Tr("--out is for the script host's outputs: add --host script"), false;
  return true;
}

// `programName` fills the %s of the usage line. The result is one string with its line breaks
// included, ready to print.
std::string UsageText(const char* programName) {
  // One text for each paragraph and option, so that a translation keeps the
  // columns of its own lines.
  std::string text = TrFormat(
      "Usage: %s [OPTION]... [TITLE-FILE [PICTURE-LIST [OPTIONS-FILE [SETUP-FILE]]]]\n"
      "Tintamo, a colouring book, on an emulated PC.\n",
      programName);
  text += "\n";
  text +=
      Tr("The file names are read in the book directory; their defaults are\n"
         "title.txt, kidsbook.txt, options.txt and parm.dat.\n");
  text += "\n";
  // N_ only marks the strings for the translation catalogue; the array keeps the English text, and
  // the lookup happens in the loop below. The order here is the order shown.
  static const char* const kOptionTexts[] = {
      N_("  --book DIR         the book to colour (default: the current directory if it\n"
         "                     holds kidsbook.txt, else your own copy of the default\n"
         "                     book, made on first start)\n"),
      N_("  --host sdl|script  a window (default), or headless with a script\n"),
      N_("  --script FILE      the script for --host script\n"),
      N_("  --out DIR          where the script host writes its outputs (default .)\n"),
      N_("  --machine KIND     the emulated PC: cga, tandy, pcjr, ega, ega-mono, vga\n"
         "                     (default vga)\n"),
      N_("  --mouse STATE      present (default), absent or refusing\n"),
      N_("  --joystick WHICH   joysticks on the game port: a, b, ab or none (default:\n"
         "                     joystick A when a gamepad is connected in the window;\n"
         "                     the joysticks the script uses with the script host)\n"),
      N_("  --printer [PORT=]OUTPUT\n"
         "                     where printer output goes, for one port (lpt1, lpt2,\n"
         "                     com1, com2, prn) or all: pdf[:DIR] (the virtual\n"
         "                     printer: a PDF and PNG pages per job), lp[:ARGS] (the\n"
         "                     virtual printer's PDF to the spooler), pdfpipe:COMMAND\n"
         "                     (that PDF into COMMAND), file[:DIR] (the\n"
         "                     raw bytes, a file per job), append:FILE, raw:FILE,\n"
         "                     pipe:COMMAND, none (default: pdf into BOOK/printouts in\n"
         "                     the window, each printout opened in the desktop's\n"
         "                     viewer; append:OUT/PORT.prn with the script host)\n"),
      N_("  --paper SIZE       the virtual printer's paper: letter or a4 (default: as\n"
         "                     the locale's paper size says in the window, letter with\n"
         "                     the script host)\n"),
      N_("  --scale fit|integer\n"
         "                     the picture in the window: as large as fits (default),\n"
         "                     or at whole multiples of 320 x 240 only\n"),
      N_("  --lang LANGUAGE    the language of the messages, such as de or pt_BR\n"
         "                     (default: as the locale says; English without one)\n"),
      N_("  --setup            run the setup program and end\n"),
      N_("  --host-check       instead of the book, a bare program that shows each key\n"
         "                     and mouse press it gets (for checking a host)\n"),
      N_("  --help             show this help and end\n"),
      N_("  --version          show the version and end\n"),
  };
  // Translated on each call, so the text follows the language in force at that time.
  for (const char* option : kOptionTexts) text += Tr(option);
  text += "\n";
  text += Tr("In the window, F11 switches fullscreen and F12 saves a screenshot.\n");
  return text;
}
