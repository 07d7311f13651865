#pragma once
#include <string>

class Host;
namespace machine {
class Machine;
}

// Binds the platform operations to one machine, one host and the book
// directory. Tests install a fresh Machine with a test host.
void InstallPlatform(machine::Machine* machine, Host* host, const std::string& bookDirectory);
void UninstallPlatform();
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

// Delivers what happened since the last entry point: elapsed timer ticks
// (running the INT 1Ch routine once per tick), mouse events, host input.
// `idle` says the caller found nothing to do; if nothing has changed since
// the previous entry point either, the host waits for input or the next
// tick, so that a program that only polls uses almost no processor time.
void PlatformEntryPoint(bool idle);

// True once the user asked the host to close the program (the window's close
// button, the end of a script). The program saves its work and ends.
bool HostQuitRequested();
