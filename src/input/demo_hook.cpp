#include "input/demo_hook.h"

// Interim hook: recording and playback of demonstrations hook in here; until
// then every consumed event goes to the program unchanged.
void DemoHook() {}
