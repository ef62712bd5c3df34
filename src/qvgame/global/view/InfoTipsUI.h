// The older information bubbles: InfoTipsUI, a titled detail tip placed
// beside a control (it opens towards the screen's middle), and InfoTips2UI, a
// text bubble hanging off a node. Any touch closes either.
#pragma once

#include <string>
#include <vector>

#include "core/oldui/Panel.h"

class InfoTipsUI : public oldui::Panel {
  CLIENT_CLASS(InfoTipsUI, oldui::Panel, "qvgame.global.view.InfoTipsUI")

 public:
  static constexpr const char* SKIN = "ui/common/InfoTipsSkin";
  static std::shared_ptr<InfoTipsUI> createWindow();
  void setUp();

  // Arguments: title, content, target (a control), showCloseBtn, showMask, offsetX, offsetY.
  void onShow(const std::vector<core::Value>& args) override;
  int uiEffect() const override;

  // Where the last show put the group `tips` (in the window's space) and its background scale.
  double bgScale() const { return scale_; }

 private:
  double groupX_ = 0, groupY_ = 0;
  bool groupYKept_ = false;
  bool showMask_ = false;
  double scale_ = 1;
};

class InfoTips2UI : public oldui::Panel {
  CLIENT_CLASS(InfoTips2UI, oldui::Panel, "qvgame.global.view.InfoTips2UI")

 public:
  static constexpr const char* SKIN = "ui/common/InfoTipsUI2Skin";
  static std::shared_ptr<InfoTips2UI> createWindow();
  void setUp();

  // Arguments: node (a display object, or nil), context, anchorPoint {x, y}, offset {x, y}.
  void onShow(const std::vector<core::Value>& args) override;
  int uiEffect() const override;
};
