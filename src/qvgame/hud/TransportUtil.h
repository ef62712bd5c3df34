// The feature-open table and the jump links serve the whole game: they live on
// the shared floor (global/).
#pragma once

#include "qvgame/global/TransportUtil.h"
