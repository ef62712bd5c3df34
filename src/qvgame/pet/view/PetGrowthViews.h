// The pet window's growth pages beyond the pet itself: the beast soul
// ("yinhunView"), the pet skins ("petView_hh") with their advance
// ("petView_jinjie") and swallow ("petView_ts") windows, and the beast
// spirits ("ShouLingView") with the spirit ("ShouLingAttrs") and suit
// ("ShouLingSuit") windows. The pages show the pet controller's rules and
// send its requests; they change when the server's records arrive.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/PageSlide.h"
#include "qvgame/pet/PetController.h"

namespace game {

// Deriving from YinHunPage as well as BaseView lets code that knows just that type hold this page
// and refresh it, without depending on the concrete view.
class yinhunView : public BaseView, public YinHunPage {
  CLIENT_CLASS(yinhunView, BaseView, "qvgame.pet.view.yinhunView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  // The empty body replaces BaseView::deactive and does not call it, so anything that must end
  // when the page is left has to be added here.
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateInfo() override;
  int64_t shownTierPage() const { return page_; }
  // The place of level mark k (1 to 10) on tier page `tier` (1 to 15).
  static std::pair<float, float> markPlace(int64_t tier, int64_t k);
  void onLeft(const qv::EventArgs&);
  void onRight(const qv::EventArgs&);
  void onLevelUp(const qv::EventArgs&);
  void onHelp(const qv::EventArgs&);
  void onRecharge(const qv::EventArgs&);

 private:
  void updateAttrs();
  void updateTierPage();
  // Empty until a level is stored, which keeps "nothing seen yet" distinct from a real level of 0.
  std::optional<int64_t> lastLevel_;
  // Starts at 1 because tier pages count from 1, as markPlace expects; 0 is not a page.
  int64_t page_ = 1;
};

class petView_hh : public BaseView {
  CLIENT_CLASS(petView_hh, BaseView, "qvgame.pet.view.petView_hh")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  // Ends a page slide that may still be running when the page is left. BaseView::deactive is not
  // called from here.
  void deactive() override { slide_.stop(*this); }
  void addAllGlobalEventHandler() override;
  void select(int64_t skin);
  int64_t selected() const { return skin_; }
  int64_t currentPage() const { return page_; }
  static constexpr double kScrollSeconds = 0.3;
  void onSlot(int slot);
  void onPage(int step);
  void onMain(const qv::EventArgs&);
  void onWear(const qv::EventArgs&);
  void onAdvance(const qv::EventArgs&);
  void onHelp(const qv::EventArgs&);
  void onSettings(const qv::EventArgs&);

 private:
  void drawSlots();
  void drawDetail();
  void drawButtons();
  int64_t count_ = 0;
  // The selection starts at skin 1 while page_ starts at 0, so the two counters have different
  // bases and must not be mixed.
  int64_t skin_ = 1;
  int64_t page_ = 0;
  PageSlide slide_;
};

class petView_jinjie : public BaseView {
  CLIENT_CLASS(petView_jinjie, BaseView, "qvgame.pet.view.petView_jinjie")

 public:
  static void declareClassValues(core::ClassValues& v);
  // The arguments go to the base and no skin is read from them; the skin comes through updateView,
  // and until that call skin_ stays 0.
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateView(int64_t skin);
  // Despite its name the member is a text, not a flag, and it starts empty. It is returned by
  // reference, so a caller that needs the text after a later redraw should copy it.
  const std::string& refusal() const { return isEnouth_; }
  void onAdvance(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

 private:
  void draw();
  int64_t skin_ = 0;
  std::string isEnouth_;
};

class petView_ts : public BaseView {
  CLIENT_CLASS(petView_ts, BaseView, "qvgame.pet.view.petView_ts")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // Names the skin the window works on. As in petView_jinjie, skin_ is 0 until this has been
  // called.
  void updateView(int64_t skin);
  // The candidates shown (the first five of the bag's swallowable stacks) and their choice.
  const std::vector<core::Value>& candidates() const { return candidates_; }
  const std::vector<bool>& chosen() const { return chosen_; }
  int64_t chosenExp() const;
  void onSlot(int slot);
  void onOneKey(const qv::EventArgs&);
  void onLevelUp(const qv::EventArgs&);
  void onCoins(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

 private:
  void reload();
  void drawSlots();
  void drawProgress();
  void drawAttrs();
  void drawLines();
  int64_t skin_ = 0;
  // The candidates and the flags in chosen_ are matched by index, so both vectors have to be
  // refilled together.
  std::vector<core::Value> candidates_;
  std::vector<bool> chosen_;
};

class ShouLingView : public BaseView, public ShouLingPage {
  CLIENT_CLASS(ShouLingView, BaseView, "qvgame.pet.view.ShouLingView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updatePage() override;
  void showFlyAction(int64_t pos) override;
  int64_t chapter() const { return chapter_; }
  // Reads 0 until a slot has been stored in flySlot_.
  int64_t lastFlySlot() const { return flySlot_; }
  void onPrev(const qv::EventArgs&);
  void onNext(const qv::EventArgs&);
  void onLevelUp(const qv::EventArgs&);
  void onSuit(const qv::EventArgs&);
  void onSlot(int i);

 private:
  void drawCost();
  // Chapters are shown from 1, and the chapter on display is the view's own state.
  int64_t chapter_ = 1;
  int64_t flySlot_ = 0;
};

class ShouLingAttrs : public BaseView {
  CLIENT_CLASS(ShouLingAttrs, BaseView, "qvgame.pet.view.ShouLingAttrs")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  // The class has no fields, so both arguments last for this call alone; to show another spirit or
  // fresh numbers, call it again with both.
  void updateInfo(int64_t chapter, int64_t i);
  void onClose(const qv::EventArgs&) { close(); }
};

class ShouLingSuit : public BaseView {
  CLIENT_CLASS(ShouLingSuit, BaseView, "qvgame.pet.view.ShouLingSuit")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  // As with ShouLingAttrs, nothing is remembered between calls, so the caller passes the chapter
  // each time the window must be redrawn.
  void updateInfo(int64_t chapter);
  void onClose(const qv::EventArgs&) { close(); }
};

}  // namespace game
