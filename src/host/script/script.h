#pragma once
// The script host's input: a line-based script of keys, typed text,
// pointer and gamepad actions, waits in ticks, screenshots and the end.
#include <cstdint>
#include <deque>
#include <istream>
#include <string>
#include <vector>

#include "host/common/pc_keys.h"

struct ScriptCommand {
  enum Kind : uint8_t {
    kKey,
    kMove,
    kPress,
    kRelease,
    kGamepadStick,
    kGamepadButton,
    kScreenshot,
    kQuit,
    kKeep,
    kEnd
  };
  Kind kind = kKey;
  // Ticks to wait after the command before this one was applied.
  uint32_t delayTicks = 0;
  // The script line it came from, for messages.
  int line = 0;
  // kKey: the BIOS entry without lock states and the modifiers held (for
  // the shift flags); for a key named in "key" also the key, which the host
  // presses so that Caps Lock and Num Lock apply (a lock key has no entry).
  // Typed text and PC codes are stored as they stand.
  PcKeyCode key;
  uint8_t modifiers = 0;
  PcKey pcKey = PcKey::kNone;
  // A typed letter outside ASCII, stored as the host's code page has it.
  char32_t letter = 0;
  // kMove: screen pixel; kGamepadStick: stick (0 A, 1 B) positions in x, y.
  int x = 0, y = 0;
  // kPress/kRelease: button bits (1 left, 2 right, 4 middle);
  // kGamepadButton: button 0..3 (A1, A2, B1, B2).
  int button = 0;
  bool held = false;
  // kScreenshot: the file name inside the output directory.
  std::string name;
};

// Reads a script's commands one at a time, a line at a time, so that a long
// script is never held whole.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}
  enum Result { kCommand, kDone, kError };
  // The next command; the last is always kEnd, carrying the waits before
  // the end of the script, and kDone follows it. kError with `error`
  // ("line N: ...") at a line that cannot be understood; nothing follows.
  Result Next(ScriptCommand* command, std::string* error);

 private:
  // The commands of one line into pending_; false with the reason.
  bool ReadLine(std::string line, std::string* error);
  void Add(ScriptCommand c);

  std::istream& in_;
  std::deque<ScriptCommand> pending_;  // of the line read last
  int lineNumber_ = 0;
  uint32_t delay_ = 0;  // waits since the last command
  bool ended_ = false;  // "end" read
  bool done_ = false;   // kEnd handed out, or an error
};

// Parses a whole script (for tests and the fuzzer; the host reads with a
// ScriptReader). The last command is always kEnd, carrying the waits
// before the end of the script. Returns false and sets `error` ("line N: ...") at the
// first line that cannot be understood; nothing runs then.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>* commands, std::string* error);
