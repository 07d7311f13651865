#pragma once

// True once the user asked the host to close the program (the window's close
// button, the end of a script). The program saves its work and ends.
bool HostQuitRequested();
