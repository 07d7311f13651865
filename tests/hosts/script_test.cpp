// SPDX-License-Identifier: GPL-3.0-or-later
// The script format: what each line turns into, and the lines refused.
#include "host/script/script.h"

#include <gtest/gtest.h>

namespace {

// Only for scripts that must parse. A refusal is a non-fatal failure carrying the parser's
// message, and the test runs on with whatever commands came back, so callers check the size before
// they index.
std::vector<ScriptCommand> Parse(const std::string& text) {
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(ParseScript(text, &commands, &error)) << error;
  return commands;
}

}  // namespace

// One script with each command form. The KEY line gives 2 commands, the typed text 7, the click 3,
// and screenshot, the two gamepad lines, quit, keep and end one apiece: 18. Comment and wait lines
// give none of their own.
TEST(Script, CommandsWithTheirWaits) {
  const auto c = Parse(
      "  # a comment\n"
      "wait 5\r\n"
      "wait 2\n"
      "KEY Enter Ctrl+F1   # two keys\n"
      "type \"a \\\"b\\\"\\n\\e\"\n"
      "click 10 20 right\n"
      "wait 1\n"
      "screenshot shot_1.png\n"
      "gamepad a -32768 32767\n"
      "gamepad release 4\n"
      "quit\n"
      "keep\n"
      "wait 9\n"
      "end\n"
      "nonsense after the end\n");
  // This must stop the test on a mismatch, because the checks below index up to c[17].
  ASSERT_EQ(c.size(), 18u);
  EXPECT_EQ(c[0].kind, ScriptCommand::kKey);
  EXPECT_EQ(c[0].delayTicks, 7u);  // waits add up before the next command
  EXPECT_EQ(c[0].line, 4);
  EXPECT_EQ(c[0].key, (PcKeyCode{0x0D, 0x1C}));
  EXPECT_EQ(c[1].key, (PcKeyCode{0x00, 0x5E}));
  EXPECT_EQ(c[1].modifiers, kPcCtrl);
  // The first command of a line takes the whole wait; the second key of the same line follows at
  // once.
  EXPECT_EQ(c[1].delayTicks, 0u);
  // Typed text: a, space, " with Shift, b, ", Enter, Esc.
  EXPECT_EQ(c[2].key, (PcKeyCode{'a', 0x1E}));
  EXPECT_EQ(c[3].key, (PcKeyCode{' ', 0x39}));
  // Key codes pair the character with the scan code, so a quote is the apostrophe key's 0x28 plus
  // Shift.
  EXPECT_EQ(c[4].key, (PcKeyCode{'"', 0x28}));
  EXPECT_EQ(c[4].modifiers, kPcShift);
  EXPECT_EQ(c[7].key, (PcKeyCode{0x0D, 0x1C}));
  EXPECT_EQ(c[8].key, (PcKeyCode{0x1B, 0x01}));
  // A click is a move, a press and a release.
  EXPECT_EQ(c[9].kind, ScriptCommand::kMove);
  EXPECT_EQ(c[9].x, 10);
  EXPECT_EQ(c[9].y, 20);
  EXPECT_EQ(c[10].kind, ScriptCommand::kPress);
  EXPECT_EQ(c[10].button, 2);
  EXPECT_EQ(c[11].kind, ScriptCommand::kRelease);
  EXPECT_EQ(c[12].kind, ScriptCommand::kScreenshot);
  EXPECT_EQ(c[12].delayTicks, 1u);
  EXPECT_EQ(c[12].name, "shot_1.png");
  EXPECT_EQ(c[13].kind, ScriptCommand::kGamepadStick);
  EXPECT_EQ(c[13].x, -32768);
  EXPECT_EQ(c[14].kind, ScriptCommand::kGamepadButton);
  // Scripts number gamepad buttons from 1 and commands from 0, so "release 4" becomes button 3.
  EXPECT_EQ(c[14].button, 3);
  EXPECT_FALSE(c[14].held);
  EXPECT_EQ(c[15].kind, ScriptCommand::kQuit);
  EXPECT_EQ(c[16].kind, ScriptCommand::kKeep);
  EXPECT_EQ(c[17].kind, ScriptCommand::kEnd);
  // A wait before the end is kept on the end command itself. Parsing stops there too: the nonsense
  // line after it would otherwise make Parse fail.
  EXPECT_EQ(c[17].delayTicks, 9u);
}

TEST(Script, EmptyScriptIsJustTheEnd) {
  const auto c = Parse("");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].kind, ScriptCommand::kEnd);
}

// The whole message is compared, so rewording one in the parser means changing it here.
TEST(Script, WrongLinesAreNamed) {
  struct BadCase {
    const char* text;
    const char* error;
  };
  const BadCase cases[] = {
      {"key a\nkey Hyper+a", "line 2: unknown key \"Hyper+a\""},
      {"key", "line 1: \"key\" needs at least one key name"},
      {"type abc", "line 1: \"type\" needs one text in double quotes"},
      {"type \"abc", "line 1: text without its closing quote"},
      {"type \"a\\qb\"", "line 1: unknown escape \\q"},
      {"move 320 0", "line 1: the position must lie within 0..319, 0..199"},
      {"move -1 0", "line 1: the position must lie within 0..319, 0..199"},
      {"click 1 2 thumb", "line 1: unknown button \"thumb\""},
      {"wait -1", "line 1: \"wait\" needs a number of ticks from 0 to 64800 (about an hour)"},
      {"wait 2x", "line 1: \"wait\" needs a number of ticks from 0 to 64800 (about an hour)"},
      {"wait 64801", "line 1: \"wait\" needs a number of ticks from 0 to 64800 (about an hour)"},
      // Screenshots stay inside the output directory.
      {"screenshot ../x.png",
       "line 1: \"screenshot\" needs a file name of letters, digits, '-', '_' and '.', ending in .png"},
      {"screenshot /tmp/x.png",
       "line 1: \"screenshot\" needs a file name of letters, digits, '-', '_' and '.', ending in .png"},
      {"screenshot .png",
       "line 1: \"screenshot\" needs a file name of letters, digits, '-', '_' and '.', ending in .png"},
      {"gamepad press 5", "line 1: gamepad buttons are 1..4"},
      {"gamepad c 0 0", "line 1: \"gamepad\" needs \"a X Y\", \"b X Y\", \"press N\" or \"release N\""},
      {"end now", "line 1: \"end\" takes nothing after it"},
      {"keep 1", "line 1: \"keep\" takes nothing after it"},
      {"\n\nfly 3", "line 3: unknown command \"fly\""},
  };
  for (const BadCase& c : cases) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, &commands, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}
