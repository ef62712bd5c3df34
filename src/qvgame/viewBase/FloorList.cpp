/*
 * Draws labelled rows into a list widget, finding each row again by its name, so a redraw changes
 * only texts and creates just the rows that are not there yet.
 */
#include "qvgame/viewBase/FloorList.h"

namespace game::FloorList {

namespace {
constexpr float kFloorHeight = 34;
}

void draw(qv::Widget* list, const std::vector<std::string>& labels, int marked) {
  if (!list) return;
  // The centre of the first row; y grows upwards, so a list 340 high puts its rows at 323, 289,
  // 255 and so on.
  const float top = list->getHeight() - kFloorHeight / 2;
  for (size_t i = 0; i < labels.size(); ++i) {
    const std::string name = "floor" + std::to_string(i + 1);
    qv::Widget* r = list->getChild(name);
    if (!r) {
      r = list->createChild(name, "Widget");
      r->setSize(list->getWidth(), kFloorHeight);
      r->setPosition({list->getWidth() / 2, top - kFloorHeight * static_cast<float>(i)});
      qv::Widget* label = r->createChild("label", "RichText");
      label->setSize(list->getWidth() - 60, kFloorHeight);
      label->setPosition({(list->getWidth() - 60) / 2, kFloorHeight / 2});
      qv::Widget* cb = r->createChild("cb1", "Label");
      cb->setSize(40, kFloorHeight);
      cb->setPosition({list->getWidth() - 25, kFloorHeight / 2});
    }
    // The loop counts from 0 and the mark from 1, so a mark of 0 highlights no row.
    const bool on = static_cast<int>(i) + 1 == marked;
    r->getChild("label")->setText(on ? "<font color='#00ff00'>" + labels[i] + "</font>" : labels[i]);
    r->getChild("cb1")->setText(on ? "✔" : "");
  }
}

}  // namespace game::FloorList
