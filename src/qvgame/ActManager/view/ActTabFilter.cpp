/*
 * Asks the family about each tab, packs the open ones into the leading places and repairs the
 * selection if its tab is gone.
 */
#include "qvgame/ActManager/view/ActTabFilter.h"

#include <vector>

#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

int ActTabFilter::apply(BaseActView& view) {
  ActManagerController* mgr = ActManagerController::instance();
  ActFamily* family = mgr ? mgr->familyOf(view.actType) : nullptr;
  if (!family) return 0;
  // The places of the tabs as laid out, top first; shown tabs take them in order.
  std::vector<std::pair<float, float>> places;
  // Places are collected before any tab moves. With tabs 1 to 4 and tab 2 closed, tab 3 takes the
  // second place.
  for (auto& [index, tab] : view._m_node) places.emplace_back(tab->getPositionX(), tab->getPositionY());
  int shown = 0, first = 0;
  for (auto& [index, tab] : view._m_node) {
    // Despite its name, check_need_close returns true for an open tab.
    const bool open = family->check_need_close(index);
    tab->setVisible(open);
    tab->setTouchEnabled(open);
    if (!open) continue;
    tab->setPosition(places[static_cast<size_t>(shown)].first, places[static_cast<size_t>(shown)].second);
    ++shown;
    if (first == 0) first = index;
  }
  auto sel = view._m_node.find(view._page_index);
  // With no open tab, the selection stays as it is.
  if (first != 0 && (sel == view._m_node.end() || !sel->second->isVisible())) view.selectPage(first);
  return shown;
}

}  // namespace game
