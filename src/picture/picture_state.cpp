#include "picture/picture_state.h"

PictureState pictureState;
