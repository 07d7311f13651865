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

// Delivers what happened since the last entry point: elapsed timer ticks
// (running the INT 1Ch routine once per tick), mouse events, host input.
// `idle` says the caller found nothing to do; if nothing has changed since
// the previous entry point either, the host waits for input or the next
// tick, so that a program that only polls uses almost no processor time.
void PlatformEntryPoint(bool idle);

// The program's answer to the host's quit request (the window's close
// button, the end of a script): it keeps what must be kept and ends the
// program. The platform calls it once, at the first wait for input or time
// after the request (a key read, or a poll of the keyboard or the clock that
// finds nothing to do, each wait every waiting loop makes), so that no loop
// can miss it; never inside an interrupt routine. A handler set while an
// earlier one runs (a message that waits for its key) is called at its own
// first wait. Returns the handler it replaces.
using QuitHandler = void (*)();
QuitHandler SetQuitHandler(QuitHandler handler);
