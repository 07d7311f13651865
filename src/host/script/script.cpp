/*
 * Turns script text into ScriptCommand values for a host. Next hands out commands from the
 * pending_ queue; when that is empty it has ReadLine take one more line, which splits into words,
 * picks a branch by the first word and queues its commands through Add. A wait is no command of
 * its own: it collects in delay_ until Add puts it on the next command queued. A line that fails
 * ends the reading for good. ParseScript drains one reader over a whole string and returns all the
 * commands or none.
 */
#include "host/script/script.h"

#include <cctype>
#include <sstream>

#include "host/common/option_numbers.h"

namespace {

// Splits a line into words; a word in double quotes may hold spaces and
// the escapes \" \\ \n (Enter) \t (Tab) \e (Esc).
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::vector<bool>* quoted,
                std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(uint8_t(line[i]))) {
      ++i;
      continue;
    }
    // Only a '#' at the start of a word opens a remark; inside one, as in a#b, it is an ordinary
    // character.
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          const char e = line[i++];
          // \n gives '\r', not a line feed, because TypedChar looks for '\r' to find Enter. The
          // last case passes the character through, so the check below must still refuse escapes
          // that are not known.
          c = e == 'n' ? '\r' : e == 't' ? '\t' : e == 'e' ? '\x1b' : e;
          if (e != 'n' && e != 't' && e != 'e' && e != '"' && e != '\\') {
            *error = std::string("unknown escape \\") + e;
            return false;
          }
        }
        word += c;
      }
      if (!closed) {
        *error = "text without its closing quote";
        return false;
      }
      // Pushed even for "", so the flags stay in step with the words; ReadLine uses them to tell
      // type "x" from type x.
      quoted->push_back(true);
    } else {
      while (i < line.size() && !std::isspace(uint8_t(line[i]))) word += line[i++];
      quoted->push_back(false);
    }
    words->push_back(word);
  }
  return true;
}

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // have.
  for (char& c : text) c = char(std::tolower(uint8_t(c)));
  return text;
}

bool ParseButton(const std::string& word, int* bits) {
  const std::string w = Lower(word);
  if (w == "left")
    *bits = 1;
  else if (w == "right")
    *bits = 2;
  else if (w == "middle")
    *bits = 4;
  else
    return false;
  return true;
}

bool SafeScreenshotName(const std::string& name) {
  // Five characters are the least: one before ".png". The length test comes first because the
  // substr start would wrap around on a shorter name. With no slash allowed below, the name cannot
  // lead into another directory.
  if (name.size() < 5 || name[0] == '.' || Lower(name.substr(name.size() - 4)) != ".png") return false;
  for (char c : name)
    if (!std::isalnum(uint8_t(c)) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

// One character of typed text: its key, or the character alone with scan
// code 0 (as Alt and the keypad type it) when no key has it.
ScriptCommand TypedChar(char c) {
  // pcKey stays kNone, which makes the host store the code as it is instead of pressing a key.
  ScriptCommand k;
  k.kind = ScriptCommand::kKey;
  if (c == '\r') {
    k.key = *PcKeyCodeFor(PcKey::kEnter, 0);
  } else if (c == '\t') {
    k.key = *PcKeyCodeFor(PcKey::kTab, 0);
  } else if (c == '\x1b') {
    k.key = *PcKeyCodeFor(PcKey::kEsc, 0);
  } else if (auto stroke = PcKeyStrokeForChar(c)) {
    k.key = *PcKeyCodeFor(stroke->key, stroke->modifiers);
    k.modifiers = stroke->modifiers;
  } else {
    k.key = {uint8_t(c), 0};
  }
  return k;
}

// The letter of a well-formed UTF-8 sequence of two or three bytes at
// `*at`, which then moves past it; 0 (and `*at` kept) for anything else.
char32_t Utf8Letter(const std::string& text, size_t* at) {
  const size_t i = *at;
  // Past the end this reads 0, which is no continuation byte, so a sequence cut off by the end of
  // the text is refused without a length check.
  const auto byte = [&](size_t k) { return i + k < text.size() ? uint8_t(text[i + k]) : uint8_t(0); };
  const auto follows = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
  char32_t letter = 0;
  size_t length = 0;
  if ((byte(0) & 0xE0) == 0xC0 && follows(1)) {
    // Five bits, then six: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    letter = char32_t((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
    length = 2;
  } else if ((byte(0) & 0xF0) == 0xE0 && follows(1) && follows(2)) {
    letter = char32_t((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
    length = 3;
  }
  // Refuses overlong forms, such as C1 81 for 0x41, and also the 0 left when neither pattern
  // matched, as with four-byte sequences.
  if (letter < 0x80 || (length == 3 && letter < 0x800)) return 0;
  *at = i + length;
  return letter;
}

}  // namespace

ScriptReader::Result ScriptReader::Next(ScriptCommand* command, std::string* error) {
  // Loops because blank lines, remarks, "wait" and "end" queue nothing.
  while (pending_.empty()) {
    if (done_) return kDone;
    std::string line;
    // ended_ is tested first, so nothing after the "end" line is read or checked.
    if (ended_ || !std::getline(in_, line)) {
      // The last command carries the waits before the end of the script.
      ScriptCommand end;
      end.kind = ScriptCommand::kEnd;
      Add(end);
      done_ = true;
      break;
    }
    ++lineNumber_;
    std::string why;
    if (!ReadLine(line, &why)) {
      *error = "line " + std::to_string(lineNumber_) + ": " + why;
      done_ = true;
      // A line can fail after queuing some commands, as "key" does when a later name is unknown;
      // those must not be handed out.
      pending_.clear();
      return kError;
    }
  }
  *command = std::move(pending_.front());
  pending_.pop_front();
  return kCommand;
}

void ScriptReader::Add(ScriptCommand c) {
  c.delayTicks = delay_;
  c.line = lineNumber_;
  // Only the first command after a wait carries it. After "wait 10" and "wait 5", a click gives a
  // move with 15 ticks, then a press and a release with 0.
  delay_ = 0;
  pending_.push_back(std::move(c));
}

bool ScriptReader::ReadLine(std::string line, std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = why;
    return false;
  };
  // getline removes only the line feed, so a script with CR LF line ends would otherwise keep the
  // '\r'.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> words;
  std::vector<bool> quoted;
  if (!SplitWords(line, &words, &quoted, error)) return false;
  if (words.empty()) return true;
  const std::string verb = Lower(words[0]);
  const size_t args = words.size() - 1;
  ScriptCommand c;
  if (verb == "end") {
    if (args != 0) return fail("\"end\" takes nothing after it");
    ended_ = true;
  } else if (verb == "key") {
    if (args == 0) return fail("\"key\" needs at least one key name");
    for (size_t i = 1; i < words.size(); ++i) {
      c.kind = ScriptCommand::kKey;
      const auto press = ParsePcKeyPress(words[i]);
      if (!press) return fail("unknown key \"" + words[i] + "\"");
      // A key without a code gets an empty one; the host goes by pcKey whenever that is set.
      c.key = press->code.value_or(PcKeyCode{});
      c.modifiers = press->modifiers;
      c.pcKey = press->key;
      Add(c);
    }
  } else if (verb == "type") {
    if (args != 1 || !quoted[1]) return fail("\"type\" needs one text in double quotes");
    const std::string& text = words[1];
    for (size_t i = 0; i < text.size();) {
      // A letter in UTF-8 is typed as one character; other bytes as they stand.
      if (const char32_t letter = Utf8Letter(text, &i)) {
        ScriptCommand k;
        k.kind = ScriptCommand::kKey;
        k.letter = letter;
        Add(k);
      } else {
        // Utf8Letter leaves i alone when it returns 0, so this branch has to advance it or the
        // loop would not end.
        Add(TypedChar(text[i++]));
      }
    }
  } else if (verb == "move" || verb == "click") {
    const bool click = verb == "click";
    if (args != 2 && !(click && args == 3)) return fail("\"" + verb + "\" needs X and Y");
    c.kind = ScriptCommand::kMove;
    if (!ParseWholeNumber(words[1], 0, 319, &c.x) || !ParseWholeNumber(words[2], 0, 199, &c.y))
      return fail("the position must lie within 0..319, 0..199");
    int bits = 1;
    if (args == 3 && !ParseButton(words[3], &bits)) return fail("unknown button \"" + words[3] + "\"");
    // The move is queued first so that the press happens at the new position. The button was
    // checked before this, so a bad one queues nothing.
    Add(c);
    if (click) {
      ScriptCommand press;
      press.kind = ScriptCommand::kPress;
      press.button = bits;
      Add(press);
      // The same command is queued again with only its kind changed, so the release names the same
      // button.
      press.kind = ScriptCommand::kRelease;
      Add(press);
    }
  } else if (verb == "press" || verb == "release") {
    if (args > 1) return fail("\"" + verb + "\" takes one button");
    c.kind = verb == "press" ? ScriptCommand::kPress : ScriptCommand::kRelease;
    c.button = 1;
    if (args == 1 && !ParseButton(words[1], &c.button)) return fail("unknown button \"" + words[1] + "\"");
    Add(c);
  } else if (verb == "wait") {
    int ticks = 0;
    if (args != 1 || !ParseWholeNumber(words[1], 0, 18 * 3600, &ticks))
      return fail("\"wait\" needs a number of ticks from 0 to 64800 (about an hour)");
    // Waits in a row add up; the limit holds for each line, not for the sum.
    delay_ += uint32_t(ticks);
  } else if (verb == "screenshot") {
    if (args != 1 || !SafeScreenshotName(words[1]))
      return fail("\"screenshot\" needs a file name of letters, digits, '-', '_' and '.', ending in .png");
    c.kind = ScriptCommand::kScreenshot;
    c.name = words[1];
    Add(c);
  } else if (verb == "gamepad") {
    const std::string what = args >= 1 ? Lower(words[1]) : "";
    // args counts the word after "gamepad" too: "a X Y" makes three, "press N" two.
    if ((what == "a" || what == "b") && args == 3) {
      c.kind = ScriptCommand::kGamepadStick;
      c.button = what == "a" ? 0 : 1;
      if (!ParseWholeNumber(words[2], -32768, 32767, &c.x) ||
          !ParseWholeNumber(words[3], -32768, 32767, &c.y))
        return fail("stick positions lie within -32768..32767");
    } else if ((what == "press" || what == "release") && args == 2) {
      c.kind = ScriptCommand::kGamepadButton;
      c.held = what == "press";
      int number = 0;
      if (!ParseWholeNumber(words[2], 1, 4, &number)) return fail("gamepad buttons are 1..4");
      // Scripts count from 1, the host from 0: button 3 becomes 2, which the host splits into
      // joystick 2 / 2 = 1 and button 2 % 2 = 0.
      c.button = number - 1;
    } else {
      return fail("\"gamepad\" needs \"a X Y\", \"b X Y\", \"press N\" or \"release N\"");
    }
    Add(c);
  } else if (verb == "quit") {
    if (args != 0) return fail("\"quit\" takes nothing after it");
    // Unlike "end", this does not stop the reading; later lines still give commands.
    c.kind = ScriptCommand::kQuit;
    Add(c);
  } else if (verb == "keep") {
    if (args != 0) return fail("\"keep\" takes nothing after it");
    c.kind = ScriptCommand::kKeep;
    Add(c);
  } else {
    return fail("unknown command \"" + words[0] + "\"");
  }
  return true;
}

bool ParseScript(const std::string& text, std::vector<ScriptCommand>* commands, std::string* error) {
  commands->clear();
  std::istringstream in(text);
  ScriptReader reader(in);
  ScriptCommand c;
  for (;;) {
    switch (reader.Next(&c, error)) {
      case ScriptReader::kCommand:
        commands->push_back(std::move(c));
        break;
      case ScriptReader::kDone:
        return true;
      case ScriptReader::kError:
        // Drops the commands of the good lines before the bad one, so a caller never sees part of
        // a script.
        commands->clear();
        return false;
    }
  }
}
