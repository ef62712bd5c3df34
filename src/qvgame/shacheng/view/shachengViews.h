// The castle-siege window: the city lord and his royal members, the rules,
// the awards, and the worship page.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class shachengBaseView : public BaseMidView {
  CLIENT_CLASS(shachengBaseView, BaseMidView, "qvgame.shacheng.view.shachengBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseMidView::deactive(); }
};

// The go button of the overview, rules and awards pages: the siege's teleport, then the whole window closes.
void goToSiege();

class shachengView : public BaseView {
  CLIENT_CLASS(shachengView, BaseView, "qvgame.shacheng.view.shachengView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/shachengView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void drawRecord();
  void drawMember(int64_t roleId);
};

class shachengRuleView : public BaseView {
  CLIENT_CLASS(shachengRuleView, BaseView, "qvgame.shacheng.view.shachengRuleView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/shachengRuleView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

class shachengAward : public BaseView {
  CLIENT_CLASS(shachengAward, BaseView, "qvgame.shacheng.view.shachengAward")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/shachengAward.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  static constexpr int64_t kLordWeapon = 2010101;                   // the lord's award weapon
  static constexpr int64_t kLordWeaponFigure = 100000000 + kLordWeapon;
  static constexpr int64_t kGlowEffect = 99926;
  static constexpr int kLordFrame = 4;                               // the special frame around it
};

class shachengMoBai : public BaseView {
  CLIENT_CLASS(shachengMoBai, BaseView, "qvgame.shacheng.view.shachengMoBai")
 public:
  static constexpr size_t kRows = 50;
  static constexpr int64_t kRulesText = 129;  // the worship rules in the language table
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/shachengMoBai.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void drawShares();
  void drawButtons();
  // Log rows shown, newest first.
  size_t rows() const;
  // A share as the page writes it: a plain number and "%".
  static std::string percent(double share);

 private:
  void addLine(const std::string& line, bool lucky, bool atTop);
};

}  // namespace game
