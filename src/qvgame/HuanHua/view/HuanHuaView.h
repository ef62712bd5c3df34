// The transform-skin page of the mount window ("HuanHuaView"): the skins in
// one row, four to a page with arrows that scroll it, the selected skin's look, its six parts with their levels (a part
// button opens the part's upgrade window), the skin's attributes, and the
// activate and wear buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "qvgame/HuanHua/HuanHuaController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/PageSlide.h"

namespace game {

class HuanHuaView : public BaseView {
  CLIENT_CLASS(HuanHuaView, BaseView, "qvgame.HuanHua.view.HuanHuaView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void select(int64_t skinId);
  int64_t selected() const { return skin_; }
  void refresh();
  void onPart(int64_t pos);
  void onAct(const qv::EventArgs&);
  void onWear(const qv::EventArgs&);
  void onSlot(int slot);
  void turnPage(int step);
  int page() const { return page_; }
  static constexpr int kPerPage = 4;
  static constexpr double kScrollSeconds = 0.2, kFirstSelectionDelay = 0.01;

 private:
  int lastPage() const;
  // The skin in a slot (1 to 4) of the page shown, 0 past the last skin.
  int64_t skinAt(int slot) const;
  void drawSlots();
  void drawAttributes();
  std::vector<int64_t> skins_;
  int64_t skin_ = 0;
  int page_ = 0;
  PageSlide slide_;
  core::TimerId firstSelection_ = 0;
};

// One part of a transform skin: its attributes now and at the next level,
// the part item needed and held, the skin's six fragments, and the button
// that raises the part with every part item held.
class HuanHuaUpLevel : public BaseView, public HuanHuaUpLevelApi {
  CLIENT_CLASS(HuanHuaUpLevel, BaseView, "qvgame.HuanHua.view.HuanHuaUpLevel")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void showPart(int64_t skinId, int64_t pos) override;
  void onUp(const qv::EventArgs&);
  int64_t skin() const { return skin_; }
  int64_t part() const { return pos_; }

 private:
  void draw();
  void drawMaterial();
  int64_t skin_ = 0, pos_ = 1;
};

}  // namespace game
