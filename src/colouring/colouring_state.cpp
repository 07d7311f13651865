#include "colouring/colouring_state.h"

ColouringState colouringState;
