#include "print/print_state.h"

PrintState printState;
