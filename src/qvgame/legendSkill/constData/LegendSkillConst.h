// The job stages and their titles are named across the game: they live on the
// shared floor (global/model/constData/).
#pragma once

#include "qvgame/global/model/constData/LegendSkillConst.h"
