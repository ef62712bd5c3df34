// The map kinds are asked by the whole game: they live on the shared floor (global/).
#pragma once

#include "qvgame/global/MapTypeUtil.h"
