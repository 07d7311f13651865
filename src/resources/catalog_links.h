#pragma once
// Operations of the demonstration and main-loop code that the catalogue calls.
#include "input/demonstration.h"
#include "shell/main_loop.h"
