// The bag's numbers (packages, item fields) are shared by the whole game: they
// live on the shared floor (global/model/constData/).
#pragma once

#include "qvgame/global/model/constData/BagConst.h"
