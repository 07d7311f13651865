#pragma once
// The description page, the text labels and the demonstration state that
// the drawing screen calls.
#include "input/demonstration.h"
#include "screen/description_page.h"
#include "screen/text_label.h"
