#pragma once
// The demonstration that the picture loader loads with a picture.
#include "input/demonstration.h"
