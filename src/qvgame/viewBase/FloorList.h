// A column of floor rows in a list widget: one row per label, top down, the
// marked row (from 1) in green with a tick. Rows are made on the first draw
// and relabelled after; a row's label is "floorN/label", its tick "floorN/cb1".
#pragma once

#include <string>
#include <vector>

#include "platform/qv/Widget.h"

namespace game::FloorList {

void draw(qv::Widget* list, const std::vector<std::string>& labels, int marked);

}  // namespace game::FloorList
