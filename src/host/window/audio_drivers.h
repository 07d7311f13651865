// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of SDL's sound drivers the window host tries, in SDL's order. ALSA
// prints several lines of its own to standard error when the machine has no
// sound card at all, before SDL can tell the program, and so does sndio,
// which reaches the card through ALSA on Linux; without a card both are left
// out, so that the terminal shows only the program's one line.
#include <string>
#include <vector>

// The drivers to try, comma-separated, from those SDL has, in its order:
// without "alsa" and "sndio" when `alsaDevice` is false, and never the ones SDL takes
// only on request ("disk", "dummy"). Empty when none is left.
std::string AudioDriversToTry(const std::vector<std::string>& available, bool alsaDevice);

// True when /dev/snd holds a PCM device (pcmC*), as ALSA needs.
bool AlsaPcmDeviceExists(const std::string& devSnd = "/dev/snd");
