// The guide's registry and its numbers live on the shared floor (global/guide/).
#pragma once

#include "qvgame/global/guide/GuideManager.h"
