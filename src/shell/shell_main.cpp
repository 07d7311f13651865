// Interim program entry until start-up is built: shows the text screen with
// the program's name and ends at the first key.
#include "shell/shell_main.h"

#include "platform/bios_keyboard.h"
#include "platform/bios_video.h"
#include "platform/dos_console.h"
#include "platform/dos_exit.h"

int ShellMain(const std::vector<std::string>&, bool) {
  BiosSetVideoMode(0x01);
  DosWriteString("Tintamo\n\nPress a key.");
  DosReadCharNoEcho();
  DosExit(0);
}
