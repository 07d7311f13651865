#pragma once
// The graphics and drawing-screen operations the pointer uses.
#include "graphics/sprite.h"
#include "screen/hit_areas.h"
