#include "resources/resources_state.h"

ResourcesState resourcesState;
