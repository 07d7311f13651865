// SPDX-License-Identifier: GPL-3.0-or-later
// tintamo-soak: drives the colouring book on the script host with random
// input for a given time, one display mode per run, and checks as it goes.
// Each session is one run of the program on the same copy of the book: a
// random script of fills, palette picks, drags, keys, page turns, Erase,
// Oops!, Mix, prints, descriptions and setup visits, a screenshot before
// every page turn and before the end. After each session it checks that the
// program ended normally without a sanitizer report, that its memory stayed
// flat, that every picture file passes `tintamo-tool picture check`, and
// that the colouring saved for each picture draws what was last on its
// screen.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/files/png_file.h"
#include "setup/setup_record.h"

namespace fs = std::filesystem;

namespace {

struct ModeCase {
  const char* name;     // the tool's --mode
  const char* machine;  // the program's --machine
  int16_t displayChoice;
};
constexpr ModeCase kModes[] = {
    {"ega", "ega", 2}, {"cga", "cga", 1}, {"tandy", "tandy", 3}, {"mcga", "vga", 4}};

struct Options {
  const ModeCase* mode = &kModes[0];
  double seconds = 60;
  uint32_t seed = 1;
  int actionsPerSession = 300;
  std::string program = TINTAMO_SOAK_BIN "/tintamo";
  std::string tool = TINTAMO_SOAK_BIN "/tintamo-tool";
  std::string builtBook = TINTAMO_SOAK_BOOK;
  std::string work;
};

// The sanitizer's quarantine in the program: freed blocks it holds back
// before reuse, which the resident size counts as if they were in use.
constexpr int kQuarantineMb = 1;
// Growth of the resident size from the first half of a session to the
// second that counts as memory not staying flat. A full quarantine is at
// most kQuarantineMb, and the growth seen without a leak, quarantine and
// allocator caches included, was 1.2 MB at worst (154 sessions of 300 and
// 1000 actions in every mode). The limit lies well above that and below a
// leak of a realistic size: a screenshot's frame (192 kB) kept each time
// grew every session by 4.3 MB or more.
constexpr long kRssGrowthLimitKb = 3 * 1024;
// The resident size is sampled this often while a session runs, so that
// even a short one has enough samples for its two halves.
constexpr auto kSampleInterval = std::chrono::milliseconds(5);
constexpr size_t kFewestSamples = 8;

struct Picture {
  std::string title;
  std::string file;  // pictures/NAME.8pa or .4pa
};

// Screen points (the picture area is columns 20..299, rows 24..167).
constexpr int kButtonY = 13;
constexpr int kPreviousX = 32, kNextX = 58, kPrintX = 100, kEraseX = 158, kStopX = 216, kOopsX = 273;
constexpr int kMixX = 290, kMixY = 182;
// Where the pointer waits for a screenshot: off the picture area.
constexpr int kParkX = 312, kParkY = 4;

int Usage() {
  std::fprintf(stderr,
               "Usage: tintamo-soak --mode ega|cga|tandy|mcga [--seconds N] [--seed N] [--actions N]\n"
               "                    [--work DIR] [--program PATH] [--tool PATH] [--book BUILT-BOOK]\n");
  return 2;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    char* end = nullptr;
    if (a == "--mode") {
      o->mode = nullptr;
      for (const ModeCase& m : kModes)
        if (v == m.name) o->mode = &m;
      if (!o->mode) return false;
    } else if (a == "--seconds") {
      o->seconds = std::strtod(v.c_str(), &end);
      if (*end || !(o->seconds > 0)) return false;
    } else if (a == "--seed") {
      o->seed = uint32_t(std::strtoul(v.c_str(), &end, 10));
      if (*end) return false;
    } else if (a == "--actions") {
      o->actionsPerSession = int(std::strtol(v.c_str(), &end, 10));
      if (*end || o->actionsPerSession < 1) return false;
    } else if (a == "--work") {
      o->work = v;
    } else if (a == "--program") {
      o->program = v;
    } else if (a == "--tool") {
      o->tool = v;
    } else if (a == "--book") {
      o->builtBook = v;
    } else {
      return false;
    }
  }
  return true;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The pictures of the book in list order, from kidsbook.txt.
std::vector<Picture> ReadPictureList(const fs::path& book) {
  std::vector<Picture> pictures;
  std::istringstream in(ReadText(book / "kidsbook.txt"));
  std::string line;
  while (std::getline(in, line)) {
    const size_t open = line.find('"'), close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) continue;
    std::string name = line.substr(close + 1);
    while (!name.empty() && (name.front() == ' ')) name.erase(0, 1);
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    const bool full = name.size() > 2 && name.substr(name.size() - 2) == ".8";
    if (full) name.resize(name.size() - 2);
    pictures.push_back(
        {line.substr(open + 1, close - open - 1), "pictures/" + name + (full ? ".8pa" : ".4pa")});
  }
  return pictures;
}

// Writes a random session script and notes, per picture index, the
// screenshot that shows it last. The current picture is followed as the
// program changes it: next and previous wrap, a letter finds the next title
// that starts with it.
class ScriptWriter {
 public:
  ScriptWriter(std::mt19937& random, const std::vector<Picture>& pictures, int session, bool cga)
      : random_(random), pictures_(pictures), session_(session), cga_(cga) {}

  std::string Write(int actions, int startPicture) {
    current_ = startPicture;
    // The two title pages, then the drawing screen with the first picture.
    text_ << "wait 30\nkey Enter\nwait 20\nkey Enter\nwait 80\n";
    // The 4-colour mode's colour set changed and kept (F3) at the start, so
    // that every screenshot of the session shows the set cga.dat keeps.
    if (cga_ && Between(0, 1)) {
      Key(Between(0, 1) ? "F1" : "F2");
      Wait(2);
      Key("F3");
      Wait(2);
    }
    for (int i = 0; i < actions; ++i) Action();
    Shot();
    text_ << "quit\n";
    return text_.str();
  }

  int current() const { return current_; }
  int inputs() const { return inputs_; }
  const std::map<int, std::string>& lastShots() const { return lastShots_; }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  void Wait(int ticks) { text_ << "wait " << ticks << "\n"; }
  void Key(const std::string& name) {
    text_ << "key " << name << "\n";
    ++inputs_;
  }
  void Move(int x, int y) {
    text_ << "move " << x << " " << y << "\n";
    ++inputs_;
  }
  void Click(int x, int y, const char* button = "left") {
    text_ << "click " << x << " " << y << " " << button << "\n";
    inputs_ += 3;
  }
  void InPicture() { Click(Between(20, 299), Between(24, 167), Between(0, 5) == 0 ? "right" : "left"); }
  void Answer() {
    Wait(3);
    Key(Between(0, 1) ? "y" : "n");
  }
  // A screenshot of the picture now shown, kept as its last one.
  void Shot() {
    Move(kParkX, kParkY);
    Wait(12);
    const std::string name = "s" + std::to_string(session_) + "-" + std::to_string(++shots_) + ".png";
    text_ << "screenshot " << name << "\n";
    lastShots_[current_] = name;
  }
  // A new picture is chosen: the old one is shown last now; the new one
  // loads once its title has rested.
  void Turn(int to) {
    current_ = to;
    Wait(40);
  }
  void Action() {
    const int n = int(pictures_.size());
    const int roll = Between(0, 99);
    if (roll < 30) {
      InPicture();
      Wait(Between(1, 4));
    } else if (roll < 40) {
      Click(112 + 18 * Between(0, 7), 175 + 13 * Between(0, 1));
      Wait(1);
    } else if (roll < 47) {
      // A drag: pressed in the picture, moved about (over the buttons too),
      // released somewhere else.
      Move(Between(20, 299), Between(24, 167));
      text_ << "press\n";
      ++inputs_;
      for (int k = Between(1, 5); k > 0; --k) {
        Wait(1);
        Move(Between(0, 319), Between(0, 199));
      }
      text_ << "release\n";
      ++inputs_;
      // A release over a page button turns the page.
      Wait(3);
      Shot();
      Move(kParkX, kParkY);
      Wait(40);
    } else if (roll < 55) {
      // Keys that move the pointer or do nothing on the drawing screen.
      static const char* kKeys[] = {"Up", "Down", "Left",  "Right", "Shift+Up", "Ctrl+Left",
                                    "1",  "5",    "Space", "Tab",   "F9",       "Home"};
      Key(kKeys[Between(0, int(std::size(kKeys)) - 1)]);
      Wait(1);
    } else if (roll < 63) {
      Shot();
      switch (Between(0, 4)) {
        case 0:
          Key(".");
          Turn((current_ + 1) % n);
          break;
        case 1:
          Key(",");
          Turn((current_ + n - 1) % n);
          break;
        case 2:
          Click(kNextX, kButtonY);
          Turn((current_ + 1) % n);
          break;
        case 3:
          Click(kPreviousX, kButtonY);
          Turn((current_ + n - 1) % n);
          break;
        default: {
          const char letter = char('A' + Between(0, 25));
          Key(std::string(1, char(letter + 32)));
          int to = current_;
          for (int k = 1; k < n; ++k) {
            const int i = (current_ + k) % n;
            if (std::toupper(uint8_t(pictures_[size_t(i)].title[0])) == letter) {
              to = i;
              break;
            }
          }
          Turn(to);
        }
      }
    } else if (roll < 68) {
      Between(0, 1) ? Key("Alt+E") : Click(kEraseX, kButtonY);
      Answer();
      Wait(5);
    } else if (roll < 76) {
      Between(0, 1) ? Key("Alt+O") : Click(kOopsX, kButtonY);
      Wait(3);
    } else if (roll < 81) {
      Between(0, 1) ? Key("Alt+M") : Click(kMixX, kMixY);
      Wait(2);
    } else if (roll < 84) {
      Between(0, 1) ? Key("Alt+P") : Click(kPrintX, kButtonY);
      Answer();
      Wait(80);
    } else if (roll < 86) {
      Click(kStopX, kButtonY);
      Wait(3);
      Key("n");
      Wait(3);
    } else if (roll < 90) {
      Key("/");
      Wait(10);
      Key("Space");
      Wait(10);
    } else if (roll < 95) {
      // The setup, its current settings shown, then left with Exit/Save.
      Move(Between(20, 299), Between(24, 167));
      Key("Esc");
      Wait(30);
      Key("1");
      Wait(5);
      Key("Enter");
      Wait(10);
      Key("Esc");
      Wait(10);
      Key("6");
      Wait(5);
      Key("Enter");
      Move(kParkX, kParkY);
      Wait(60);
    } else {
      Wait(Between(5, 40));
    }
  }

  std::mt19937& random_;
  const std::vector<Picture>& pictures_;
  int session_;
  bool cga_;
  int current_ = 0;
  int shots_ = 0;
  int inputs_ = 0;
  std::ostringstream text_;
  std::map<int, std::string> lastShots_;
};

long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

struct RunResult {
  int status = -1;
  std::vector<long> rssKb;  // sampled every kSampleInterval
};

// Runs a command with standard output and error into `log`, sampling its
// resident size while it runs. Sampling starts once the command has
// replaced the forked copy of the soak (the pipe closes on exec): before,
// the resident size is the soak's own.
RunResult RunCommand(const std::vector<std::string>& args, const fs::path& log, bool sample) {
  RunResult r;
  int execed[2];
  if (pipe2(execed, O_CLOEXEC) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    close(execed[0]);
    FILE* f = std::fopen(log.c_str(), "w");
    if (f) {
      dup2(fileno(f), 1);
      dup2(fileno(f), 2);
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(execed[1]);
  if (pid < 0) {
    close(execed[0]);
    return r;
  }
  char byte;
  while (read(execed[0], &byte, 1) < 0 && errno == EINTR) {
  }
  close(execed[0]);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, sample ? WNOHANG : 0);
    if (done == pid) break;
    if (sample) {
      if (const long kb = ResidentKb(pid)) r.rssKb.push_back(kb);
      std::this_thread::sleep_for(kSampleInterval);
    }
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

bool HasSanitizerReport(const std::string& text) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                           "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer"})
    if (text.find(mark) != std::string::npos) return true;
  return false;
}

// The picture area (columns 20..299, rows 24..167) of a screenshot against
// the tool's render of the picture file; the count of differing pixels.
long AreaDifference(const PngImage& screen, const PngImage& render) {
  if (screen.width != 320 || screen.height != 200 || render.width != 280 || render.height != 144) return -1;
  long differing = 0;
  for (int y = 0; y < 144; ++y)
    for (int x = 0; x < 280; ++x)
      if (std::memcmp(&screen.pixels[size_t(((24 + y) * 320 + 20 + x) * 3)],
                      &render.pixels[size_t((y * 280 + x) * 3)], 3) != 0)
        ++differing;
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) return Usage();
  // A sanitizer build keeps freed memory in quarantine (256 MB by default),
  // which would read as growth; a small one keeps the resident size close to
  // the memory in use. Leaks are reported at the end of every session. The
  // quarantine goes last, so that it holds whatever else the options say:
  // the memory limit is reckoned with it.
  const char* asanOptions = std::getenv("ASAN_OPTIONS");
  setenv("ASAN_OPTIONS",
         ((asanOptions && *asanOptions ? std::string(asanOptions) : std::string("detect_leaks=1")) +
          ":quarantine_size_mb=" + std::to_string(kQuarantineMb))
             .c_str(),
         1);
  if (o.work.empty())
    o.work = (fs::temp_directory_path() / ("tintamo-soak-" + std::string(o.mode->name))).string();
  const fs::path work = o.work, book = work / "book";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work);
  fs::copy(o.builtBook, book, fs::copy_options::recursive, ec);
  if (ec || !fs::exists(book / "kidsbook.txt")) {
    std::fprintf(stderr, "tintamo-soak: cannot copy the built book %s\n", o.builtBook.c_str());
    return 2;
  }
  // The mode chosen, no first-run setup, the first printer of printers.txt.
  SetupParams params = kDefaultSetupParams;
  params.displayChoice = o.mode->displayChoice;
  params.inputChoice = 1;
  params.printerEntry = 1;
  params.printerProfile = 1;
  uint8_t record[kSetupRecordBytes];
  EncodeSetupRecord(params, record);
  std::ofstream(book / "parm.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(record), sizeof record);

  const std::vector<Picture> pictures = ReadPictureList(book);
  std::mt19937 random(o.seed);
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  long events = 0, findings = 0, peakKb = 0;
  int sessions = 0;
  auto finding = [&](const std::string& what) {
    ++findings;
    std::printf("FINDING (%s, session %d): %s\n", o.mode->name, sessions, what.c_str());
    std::fflush(stdout);
  };
  while (elapsed() < o.seconds) {
    ++sessions;
    const fs::path out = work / ("out-" + std::to_string(sessions));
    fs::create_directories(out);
    // Every session starts on the first picture, as the program does.
    ScriptWriter writer(random, pictures, sessions, o.mode->displayChoice == 1);
    const std::string script = writer.Write(o.actionsPerSession, 0);
    std::ofstream(out / "script.txt") << script;
    const RunResult run =
        RunCommand({o.program, "--book", book.string(), "--host", "script", "--script",
                    (out / "script.txt").string(), "--out", out.string(), "--machine", o.mode->machine},
                   out / "program.log", true);
    events += writer.inputs();
    const std::string log = ReadText(out / "program.log");
    if (run.status != 0) finding("the program ended with status " + std::to_string(run.status));
    if (HasSanitizerReport(log)) finding("a sanitizer report, in " + (out / "program.log").string());
    // The resident size, sampled every few milliseconds, is kept beside the
    // outputs. It counts as flat when the second half of the session never
    // rises more than the limit above the first half's highest (start-up and
    // the first use of each screen fall in the first half). A session too
    // short for two halves of samples is a finding too: memory unchecked is
    // not memory that stayed flat.
    std::ofstream rssLog(out / "rss.txt");
    long firstHalf = 0, secondHalf = 0;
    for (size_t i = 0; i < run.rssKb.size(); ++i) {
      const long kb = run.rssKb[i];
      rssLog << kb << "\n";
      peakKb = std::max(peakKb, kb);
      long& half = i < run.rssKb.size() / 2 ? firstHalf : secondHalf;
      half = std::max(half, kb);
    }
    if (run.rssKb.size() < kFewestSamples)
      finding("memory not checked: " + std::to_string(run.rssKb.size()) + " samples of the resident size");
    else if (secondHalf - firstHalf > kRssGrowthLimitKb)
      finding("memory grew from " + std::to_string(firstHalf) + " kB to " + std::to_string(secondHalf) +
              " kB");
    for (size_t i = 0; i < pictures.size(); ++i) {
      const fs::path file = book / pictures[i].file;
      if (RunCommand({o.tool, "picture", "check", file.string()}, out / "check.log", false).status != 0)
        finding(pictures[i].file + " fails picture check: " + ReadText(out / "check.log"));
      const auto shot = writer.lastShots().find(int(i));
      if (shot == writer.lastShots().end()) continue;
      const fs::path render = out / ("render-" + std::to_string(i) + ".png");
      if (RunCommand({o.tool, "picture", "render", file.string(), render.string(), "--mode", o.mode->name},
                     out / "render.log", false)
              .status != 0) {
        finding(pictures[i].file + " cannot be rendered: " + ReadText(out / "render.log"));
        continue;
      }
      PngImage screen, drawn;
      if (!ReadPng((out / shot->second).string(), &screen) || !ReadPng(render.string(), &drawn)) {
        finding("screenshot " + shot->second + " or the render of " + pictures[i].file + " is missing");
        continue;
      }
      const long differing = AreaDifference(screen, drawn);
      if (differing != 0)
        finding(pictures[i].file + ": the saved colouring draws " + std::to_string(differing) +
                " pixels unlike its last screen " + (out / shot->second).string());
    }
    std::printf(
        "%s session %d: %d inputs, RSS at most %ld kB in the first half, %ld kB in the second (%zu samples), "
        "%.0f s\n",
        o.mode->name, sessions, writer.inputs(), firstHalf, secondHalf, run.rssKb.size(), elapsed());
    std::fflush(stdout);
    // A clean session leaves nothing behind.
    if (findings == 0 && !std::getenv("TINTAMO_SOAK_KEEP")) fs::remove_all(out, ec);
  }
  std::printf("soak %s: %d sessions, %ld input events, peak RSS %ld kB, %ld findings\n", o.mode->name,
              sessions, events, peakKb, findings);
  return findings == 0 ? 0 : 1;
}
