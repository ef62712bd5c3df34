// The kill-god roads' common ground: the client booted against a stand-in
// with the bag, the character growth and the kill-god track, a tab of the
// kill-god window tapped the way a player taps it, the layout check of the
// opened windows and what the stand-in keeps worn in a grid.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/KillGod.h"
#include "tools/gameserver/Role.h"

namespace apptest {

class KillerRoadFixture : public ClientBootFixture {
 protected:
  KillerRoadFixture(std::string account, gameserver::Role role) : ClientBootFixture(std::move(account), std::move(role)) {}
  gameserver::Bag bag{server};
  gameserver::Character character{server, bag};
  gameserver::KillGod killGod{server, bag};

  void faults(const std::vector<std::string>& windows) {
    std::vector<const qv::Widget*> roots;
    for (const std::string& w : windows) roots.push_back(core::UI::instance().getOpenedUI(w)->ui());
    for (const std::string& fault : qv::layoutFaults(roots, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  void tapTab(int tab, const std::string& page) {
    core::View* v = core::UI::instance().getOpenedUI("killerBaseView");
    ASSERT_NE(v, nullptr);
    qv::Widget* button = v->ui()->getChild("pageRBtn" + std::to_string(tab));
    ASSERT_NE(button, nullptr);
    // The window may still be settling (its opening action): tap once the tab is what lies there.
    qv::Widget* hit = nullptr;
    until([&] { return (hit = qv::WidgetManager::getSingleton().hitWidget(button->getWorldCenter())) == button; }, 10);
    host.tapAt(button->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened(page); }, 10)) << page << " hit " << (hit ? hit->getName() : "none")
        << " equipTip " << opened("showSkillAndEquipTip");
  }
  int64_t wornType(int64_t package, int64_t grid) {
    const auto worn = bag.package(roadRole, package);
    auto it = worn.find(grid);
    return it == worn.end() ? 0 : it->second.type;
  }
};

}  // namespace apptest
