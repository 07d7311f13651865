// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/teacher_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "host/common/option_numbers.h"
#include "host/text/translation.h"

namespace {

// The carriage return is trimmed too, so that files with CRLF line ends read the same.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Leaves `micros` alone when the value is refused. "0.3" gives 300000; rounding keeps a product
// that falls just short of a whole number from losing a microsecond.
bool Seconds(const std::string& value, double low, double high, uint64_t* micros) {
  double seconds = 0;
  if (!ParseWholeDecimal(value, low, high, &seconds)) return false;
  *micros = uint64_t(std::llround(seconds * 1e6));
  return true;
}

}  // namespace

// Goes down the names until one matches and returns there, so the unknown-setting warning is
// reached only when none did. True means that the value was taken, whatever it was.
bool ApplySetting(const std::string& name, const std::string& value, const std::string& where,
                  HostSettings* s, std::string* warning) {
  // Always returns false, so that a failed parse can end in "|| bad(...)". The wanted text is
  // marked with N_ where it is written and translated only here.
  const auto bad = [&](const char* wanted) {
    // An option ("" for `where`) names itself, a file's line its place.
    const std::string subject = where.empty() ? "--" + name : where + ": " + name;
    *warning =
        TrFormat("%s takes %s, not \"%s\"; the default is kept", subject.c_str(), Tr(wanted), value.c_str());
    return false;
  };
  // A bare name switches on. "no" returns true as well, since the result says that the value was
  // understood. Case counts: "Yes" is refused.
  const auto flag = [&](bool* field) {
    if (value.empty() || value == "yes" || value == "on" || value == "true") return *field = true, true;
    if (value == "no" || value == "off" || value == "false") return *field = false, true;
    return bad(N_("nothing, yes or no"));
  };
  TeacherControls& t = s->teacher;
  AccessOptions& a = s->access;
  if (name == "kiosk") return flag(&t.kiosk);
  if (name == "settings-locked") return flag(&t.settingsLocked);
  if (name == "no-print") return flag(&t.noPrint);
  if (name == "print-limit")
    return ParseWholeNumber(value, 0, 1000, &t.printLimitPerHour) ||
           bad(N_("a number of printouts an hour, 0 to 1000"));
  if (name == "print-delay")
    return Seconds(value, 0, 3600, &t.printDelayMicros) || bad(N_("seconds from 0 to 3600"));
  if (name == "switch") {
    if (value == "scan") return a.switchMode = AccessOptions::SwitchMode::kScan, true;
    if (value == "step") return a.switchMode = AccessOptions::SwitchMode::kStep, true;
    if (value == "off") return a.switchMode = AccessOptions::SwitchMode::kOff, true;
    return bad(N_("scan, step or off"));
  }
  if (name == "scan-speed")
    return Seconds(value, 0.3, 60, &a.scanStepMicros) || bad(N_("seconds from 0.3 to 60"));
  if (name == "dwell") return Seconds(value, 0, 60, &a.dwellMicros) || bad(N_("seconds from 0 to 60"));
  if (name == "pointer-size") return ParseWholeNumber(value, 1, 3, &a.pointerSize) || bad(N_("1, 2 or 3"));
  *warning = TrFormat("%s: unknown setting \"%s\"; ignored", where.c_str(), name.c_str());
  return false;
}

// Each line is applied on its own, so a wrong one adds its warning and the rest still count.
void ApplyConfigText(const std::string& text, const std::string& fileName, HostSettings* settings,
                     std::vector<std::string>* warnings) {
  std::istringstream in(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in a warning is the line's number in
  // the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // A "#" starts a comment anywhere, even inside a value. "dwell 2 # slow" is cut and trimmed to
    // "dwell 2", then split at its first gap into "dwell" and "2".
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    const size_t gap = line.find_first_of(" \t");
    // Without a gap, substr takes the whole line as the name and the value stays empty, which
    // switches a flag on.
    const std::string name = line.substr(0, gap);
    const std::string value = gap == std::string::npos ? "" : Trim(line.substr(gap));
    std::string warning;
    if (!ApplySetting(name, value, fileName + ":" + std::to_string(number), settings, &warning))
      warnings->push_back(warning);
  }
}

void ApplyConfigFile(const std::string& path, HostSettings* settings, std::vector<std::string>* warnings) {
  struct stat st {};
  // stat follows links, so the checks below look at the file that a link leads to.
  if (::stat(path.c_str(), &st) != 0) return;  // no file: nothing to say
  // A directory or a device at this path is not opened.
  if (!S_ISREG(st.st_mode)) {
    warnings->push_back(TrFormat("%s: not a file; ignored", path.c_str()));
    return;
  }
  // Mode 0644 passes when root or the user running the program owns the file; 0664 does not, nor
  // does a file of another user, who could change it whatever its mode.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (st.st_uid != 0 && st.st_uid != ::geteuid())) {
    warnings->push_back(
        TrFormat("%s: others than its owner may change it (chmod go-w); ignored", path.c_str()));
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    warnings->push_back(TrFormat("%s: cannot be read; ignored", path.c_str()));
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  ApplyConfigText(text.str(), path, settings, warnings);
}

std::vector<std::string> ConfigFilePaths(const std::string& xdgConfigHome, const std::string& home) {
  // The system's file comes first, so that the user's own, read later, can override it. With
  // neither variable usable it is the only one.
  std::vector<std::string> paths = {"/etc/tintamo/config"};
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
  if (!xdgConfigHome.empty() && xdgConfigHome[0] == '/')
    paths.push_back(xdgConfigHome + "/tintamo/config");
  else if (!home.empty())
    paths.push_back(home + "/.config/tintamo/config");
  return paths;
}
