// The entry window of an activity NPC: the NPC's name as the title, what the
// activity is, and the button that takes the NPC's first offer (its dialogue
// event), greyed while the NPC offers nothing. The cross server's way-home
// characters always offer the way back to the home server.
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class activeEnter : public BaseView {
  CLIENT_CLASS(activeEnter, BaseView, "qvgame.fuben.view.activeEnter")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void onUpdate(double dt) override;

 private:
  bool takesHome() const;
  void onEnterPress(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }
  int64_t npcId_ = 0;
};

}  // namespace game
