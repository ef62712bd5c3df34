// Draws one interface picture by its kind, in the interface's palette.
#pragma once

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Painter.h"

namespace artgen {

void drawInterfacePicture(Painter& p, const UiPicture& pic);

}  // namespace artgen
