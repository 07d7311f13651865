// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a host (and a test) does with the platform: bind it to a machine and
// a host, reach them, and choose how the program's exit ends.
#include <string>

class Host;
namespace machine {
class Machine;
}

// Binds the platform operations to one machine, one host and the book
// directory. Tests install a fresh Machine with a test host.
void InstallPlatform(machine::Machine* machine, Host* host, const std::string& bookDirectory);
void UninstallPlatform();
// A folder of the book (a DOS path such as "lang\\de") whose files stand in
// for the book's own when the program reads them: the book's texts in
// another language. Writes, creates and files it lacks go to the book as
// before; pictures, demonstrations, printouts and the .dat records are
// never taken from it. Empty (the default, and after InstallPlatform): none.
void SetBookOverlay(const std::string& folder);
machine::Machine& CurrentMachine();
Host& CurrentHost();

// The last step of DosExit. By default it shuts the host down and ends the
// process; tests replace it (for example by throwing) so that a fatal path
// can be checked without ending the test process.
using ExitFinalStep = void (*)(int status);
void SetExitFinalStep(ExitFinalStep step);

// For tests of a full disk: the book's disk has `bytes` free from now on
// (-1, the default: no limit). A write that lengthens a file uses them up
// and stops short once they are gone; overwriting bytes a file already has
// costs nothing, as on a real disk. Reset by InstallPlatform.
void SetDiskFreeBytes(long long bytes);
// For tests of a power cut: after `bytes` more bytes have been written, the
// disk takes nothing more (writes stop short; new files, renames and
// deletions fail), so that the files show what a cut at that byte leaves.
// -1, the default: no cut. Reset by InstallPlatform.
void SetPowerCutAfterBytes(long long bytes);
