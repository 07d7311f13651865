#pragma once
// Operations of the demonstration and main-loop code that the catalogue
// calls, declared here until their own headers are in the tree.
#include <cstdint>

void StopAndSaveRecording();
#include "shell/main_loop.h"
