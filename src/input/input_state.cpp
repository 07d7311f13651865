#include "input/input_state.h"

InputState inputState;
