// SPDX-License-Identifier: GPL-3.0-or-later
// Which sound drivers the window host lets SDL try.
#include "host/window/audio_drivers.h"

#include <gtest/gtest.h>

#include "hosts/host_test_dirs.h"

// Pins down two checks: a filter that turns SDL's driver list into a comma-separated string in the
// same order, dropping alsa and sndio without an ALSA device and disk and dummy either way, and a
// probe for that device.
TEST(AudioDrivers, AlsaOnlyWithADeviceAndNeverTheOnRequestOnes) {
  const std::vector<std::string> sdl = {"pipewire", "pulseaudio", "alsa", "sndio", "disk", "dummy"};
  EXPECT_EQ(AudioDriversToTry(sdl, true), "pipewire,pulseaudio,alsa,sndio");
  EXPECT_EQ(AudioDriversToTry(sdl, false), "pipewire,pulseaudio");
  EXPECT_EQ(AudioDriversToTry({"alsa", "dummy"}, false), "");
}

TEST(AudioDrivers, AlsaDeviceIsAPcmNodeInDevSnd) {
  TempDirectory dir("dev-snd");
  EXPECT_FALSE(AlsaPcmDeviceExists((dir.path / "missing").string()));
  // Control and sequencer nodes alone do not count.
  WriteWholeFile(dir.path / "controlC0", "");
  WriteWholeFile(dir.path / "seq", "");
  EXPECT_FALSE(AlsaPcmDeviceExists(dir.path.string()));
  WriteWholeFile(dir.path / "pcmC0D0p", "");
  EXPECT_TRUE(AlsaPcmDeviceExists(dir.path.string()));
}
