// The zones whose tips the main screen does not draw: items to use (1), the
// new player's tips (6), the gather zone (7, whose bar the common progress
// view draws) and rumours (8). Their views hold nothing and show nothing.
#pragma once

#include "qvgame/HudTips/view/HudTipsBaseView.h"

namespace game {

#define HUD_QUIET_TIPS(Name)                                                  \
  class Name : public HudTipsBaseView {                                       \
    CLIENT_CLASS(Name, HudTipsBaseView, "qvgame.HudTips.view." #Name)         \
   public:                                                                    \
    static constexpr const char* kUIName = #Name;                             \
    static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hudQuietTips.ui"); } \
    void active(const ViewArgs& args) override { HudTipsBaseView::active(args); } \
    void deactive() override { HudTipsBaseView::deactive(); }                 \
    void ctor(const ViewOptions&) {}                                          \
  };
HUD_QUIET_TIPS(HudGetUseItemTips)
HUD_QUIET_TIPS(HudNewGuideTips)
HUD_QUIET_TIPS(HudCaiJiProTips)
HUD_QUIET_TIPS(HudRumorTips)
#undef HUD_QUIET_TIPS

}  // namespace game
