// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_state.h"

#include <memory>

#include "colouring/colouring_state.h"
#include "demo/demo_hook.h"
#include "demo/demo_state.h"
#include "graphics/graphics_state.h"
#include "graphics/pointer_display.h"
#include "input/event_queue.h"
#include "input/input_state.h"
#include "picture/picture_state.h"
#include "print/print_state.h"
#include "resources/memory_blocks.h"
#include "resources/resources_state.h"
#include "screen/hit_areas.h"
#include "screen/screen_state.h"
#include "setup/setup_state.h"
#include "shell/shell_state.h"
#include "sound/sound_state.h"

namespace {

// Puts one part's state back as a fresh process has it, in place (a copy
// from a temporary would put the whole state on the stack).
template <typename State>
void Restart(State& state) {
  std::destroy_at(&state);
  std::construct_at(&state);
}

}  // namespace

void ConnectProgram() {
  consumeHook = &DemoHook;
  UseRealPointerSprite();
  ConnectPointerHitTests();
}

void ResetProgramState() {
  // Every block of the heaps, wherever its pointer is kept; the states
  // below then forget the pointers.
  ReleaseAllBlocks();
  Restart(soundState);
  Restart(graphicsState);
  Restart(inputState);
  Restart(resourcesState);
  Restart(pictureState);
  Restart(colouringState);
  Restart(setupState);
  Restart(printState);
  Restart(screenState);
  Restart(demoState);
  Restart(shellState);
  ConnectProgram();
}
