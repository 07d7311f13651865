// The setup program run as a person runs it: keys from a script through the
// script host's keyboard (arrows, Ctrl keys, typed text), the screenshots
// it writes, and the record left in parm.dat.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/script/script_host.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "resources/program_options.h"
#include "setup/setup_lists.h"
#include "setup/setup_record.h"
#include "setup/setup_run.h"
#include "setup/text_fields.h"
#include "shell/program_state.h"

namespace fs = std::filesystem;

namespace {

struct Exited {
  int status;
};
[[noreturn]] void ThrowExit(int status) { throw Exited{status}; }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Record(const SetupParams& p) {
  uint8_t bytes[kSetupRecordBytes];
  EncodeSetupRecord(p, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

class SetupScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tintamo-setup-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    ResetProgramState();
    programOptions.offerMcga = programOptions.offerSideways = programOptions.deluxe = 1;
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the setup program as start-up does on the first run, with the BIOS
  // font and the keys in `codePage`.
  void Run(const std::string& script, uint16_t codePage = 437) {
    ScriptHostOptions options;
    options.outDirectory = (dir / "out").string();
    std::string error;
    std::unique_ptr<ScriptHost> host = ScriptHost::Create(script, options, &error);
    ASSERT_TRUE(host) << error;
    host->giveUp = [](const std::string& message) { throw std::runtime_error(message); };
    host->SetCodePage(codePage);
    machine::MachineConfig config;
    config.codePage = codePage;
    machine::Machine machine(config);
    InstallPlatform(&machine, host.get(), dir.string());
    SetExitFinalStep(&ThrowExit);
    RunSetup(0);
    host->Shutdown();
    UninstallPlatform();
    EXPECT_TRUE(host->problems.empty());
  }
  fs::path dir;
};

// A first run with every switch: the display list wraps upwards to MCGA, a
// printer and its port, the banner with a fresh message and its size. The
// record keeps the bytes behind the new message's terminator.
TEST_F(SetupScriptTest, FirstRunWithTheKeyboard) {
  WriteAll(dir / "printers.txt", "A No printer\r\nB Epson LQ-500\r\nc ImageWriter\r\n^\r\n");
  WriteAll(dir / "parm.dat", Record(kDefaultSetupParams));
  Run(R"(wait 5
screenshot menu.png
key down down enter
wait 1
key up enter
wait 1
type "4"
key enter
wait 1
type "4"
key enter
wait 1
screenshot port.png
key down down enter
wait 1
type "5"
key enter
wait 1
key up enter
wait 1
key ctrl+x
type "Hi there"
key enter
wait 1
key down enter
wait 1
type "6"
key enter
wait 5
screenshot save.png
wait 60
end
)");
  SetupParams expected = kDefaultSetupParams;
  expected.displayChoice = 4;
  expected.printerEntry = 2;
  expected.printerProfile = 3;
  expected.printerPort = 2;
  expected.printOption = 5;
  std::memcpy(expected.bannerText, "Hi there", 9);
  expected.bannerSize = 1;
  EXPECT_EQ(ReadAll(dir / "parm.dat"), Record(expected));
  EXPECT_FALSE(fs::exists(dir / "parm.tmp"));
  for (const char* shot : {"menu.png", "port.png", "save.png"})
    EXPECT_TRUE(fs::exists(dir / "out" / shot)) << shot;
}

// The banner message typed in each shipped language's letters (UTF-8 in the
// script) is kept in parm.dat in the language's code page; a letter the code
// page lacks is not typed.
TEST_F(SetupScriptTest, BannerTextInTheLanguagesCodePage) {
  const struct {
    uint16_t codePage;
    const char* typed;
    const char* stored;
  } kCases[] = {
      {850, "Grüße, Ça, Niño, Città, Pão",
       "Gr\x81\xE1"
       "e, \x80"
       "a, Ni\xA4o, Citt\x85, P\xC6o"},
      {852, "Zażółć gęślą jaźń", "Za\xBE\xA2\x88\x86 g\xA9\x98l\xA5 ja\xAB\xE4"},
      {866, "Ёжик в тумане", "\xF0\xA6\xA8\xAA \xA2 \xE2\xE3\xAC\xA0\xAD\xA5"},
      {437, "Grüße ł",
       "Gr\x81\xE1"
       "e "},
  };
  for (const auto& c : kCases) {
    WriteAll(dir / "printers.txt", "A No printer\r\n^\r\n");
    WriteAll(dir / "parm.dat", Record(kDefaultSetupParams));
    Run(std::string(
            "wait 5\nkey down down down down enter\nwait 1\nkey up enter\nwait 1\nkey ctrl+x\ntype \"") +
            c.typed + "\"\nkey enter\nwait 1\nkey down enter\nwait 1\ntype \"6\"\nkey enter\nwait 60\nend\n",
        c.codePage);
    SetupParams stored{};
    const std::string parm = ReadAll(dir / "parm.dat");
    ASSERT_EQ(parm.size(), size_t(kSetupRecordBytes)) << c.codePage;
    DecodeSetupRecord(reinterpret_cast<const uint8_t*>(parm.data()), &stored);
    EXPECT_EQ(std::string(stored.bannerText), c.stored) << c.codePage;
  }
}

}  // namespace
