#pragma once
// What printing needs from the resource files subsystem: whole-file loads
// (plain or from the combined archive) and the current picture's names.
#include "resources/file_loader.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
