// The open-server window's race pages (level, power and growth races): the
// engine's reward list, which on opening marks its tab's red slot visited.
#pragma once

#include "qvgame/ActManager/view/ActRewardListPage.h"

namespace game {

class OpenServerListPage : public ActRewardListPage {
  CLIENT_CLASS(OpenServerListPage, ActRewardListPage, "qvgame.OpenServerAct.view.OpenServerListPage")

 public:
  static void declareClassValues(core::ClassValues& v) { ActRewardListPage::declareClassValues(v); }
  void active(const ViewArgs& args) override;
  void deactive() override { ActRewardListPage::deactive(); }
  // The red slot of an open-server tab (0 when no slot follows it).
  static int slotOfTab(int tab);
};

}  // namespace game
