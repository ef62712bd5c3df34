// The kill-god feature numbers are read by the whole game (the bag sorts and wears its
// pieces by them): they live on the shared floor (global/model/constData/).
#pragma once

#include "qvgame/global/model/constData/killerConst.h"
