// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/audio_drivers.h"

#include <filesystem>

std::string AudioDriversToTry(const std::vector<std::string>& available, bool alsaDevice) {
  std::string list;
  for (const std::string& driver : available) {
    if (driver == "disk" || driver == "dummy") continue;
    if ((driver == "alsa" || driver == "sndio") && !alsaDevice) continue;
    // A skipped driver leaves no stray comma: pulseaudio, dummy, alsa with `alsaDevice` true gives
    // "pulseaudio,alsa".
    list += (list.empty() ? "" : ",") + driver;
  }
  return list;
}

bool AlsaPcmDeviceExists(const std::string& devSnd) {
  std::error_code ec;
  // Passing `ec` makes a missing or unreadable directory end the loop instead of throwing, so the
  // answer is then false.
  for (auto it = std::filesystem::directory_iterator(devSnd, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().filename().string().rfind("pcmC", 0) == 0) return true;
  return false;
}
