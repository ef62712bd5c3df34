// The character tab window (the own sheet, inner power, reincarnation, noble
// rank and the war souls as tabs) and the rename window.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class RoleBaseView : public BaseBigView {
  CLIENT_CLASS(RoleBaseView, BaseBigView, "qvgame.role.view.RoleBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  std::optional<bool> showPageBtn(int index) override;
  void onChangePage(int index, BaseView* page) override;

 private:
  std::set<int> shownPages_;  // the tabs whose pages were shown, by index
};

class roleRenameView : public BaseView {
  CLIENT_CLASS(roleRenameView, BaseView, "qvgame.role.view.roleRenameView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/roleRenameView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  // The confirm button: the first failing check's tip, or the request.
  void on_btn2_click();
  // Why a name is refused before it is sent; empty when it may go.
  static std::string refusal(const std::string& name);
  // When typing ends the field keeps only the characters the font can draw.
  void onInPutEnd();
  static std::string drawableOnly(const std::string& text);

 private:
  bool busy_ = false;
  core::TimerId busyTimer_ = core::kNoTimer;
};

}  // namespace game
