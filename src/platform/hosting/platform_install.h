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
machine::Machine& CurrentMachine();
Host& CurrentHost();

// The last step of DosExit. By default it shuts the host down and ends the
// process; tests replace it (for example by throwing) so that a fatal path
// can be checked without ending the test process.
using ExitFinalStep = void (*)(int status);
void SetExitFinalStep(ExitFinalStep step);
