#include "screen/screen_state.h"

ScreenState screenState;
