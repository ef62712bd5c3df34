// The invite code window: take a code to invite other players (once the
// server is old enough and the player far enough along), and copy it.
#pragma once

#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class getInviteCode : public BaseView {
  CLIENT_CLASS(getInviteCode, BaseView, "qvgame.hud.view.getInviteCode")

 public:
  static constexpr int64_t kMaxCodes = 1;
  static constexpr int64_t kRulesText = 233;
  static constexpr int64_t kCodeNpc = 10334;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void addAllGlobalEventHandler() override;

  // Shows the code the server announced last, else the latest stored one.
  void setInviteCode();

  void onGetCode(const qv::EventArgs&);
  void onCopy(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

 private:
  void setLeftCount();
  void take();
};

}  // namespace game
