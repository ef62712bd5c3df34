// The pages of the settings window. Check rows show their key ticked when it
// is 1 and store 1 or 0 when the box, or the row's label, is tapped; slider
// rows show the value while the finger drags and store it once the touch
// ends (a tap on the track stores at once).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/set/view/setBaseView.h"

namespace game {

class setPageView : public BaseView, public SettingsPage {
  CLIENT_CLASS(setPageView, BaseView, "qvgame.set.view.setPageView")

 public:
  void active(const ViewArgs& args) override;
  void deactive() override;
  void initPage() override {}

 protected:
  static int64_t value(int64_t key);
  static void store(int64_t key, int64_t value);
  // A row's check box for `key`; `label` (may be null) flips it too.
  void bindCheck(qv::Widget* box, qv::Widget* label, int64_t key);
  // A row's slider for `key`, its value shown in `label` with `format` ("%s" for the number).
  void bindSlider(qv::Widget* slider, qv::Widget* label, int64_t key, std::string format);
  // Rows of a list: `fill` runs for each row coming into view.
  void fillList(const std::string& list, int rows);
  virtual void fillRow(const std::string& list, int row, qv::Widget* item) {
    (void)list;
    (void)row;
    (void)item;
  }
  virtual void afterStore(int64_t key) { (void)key; }
  static void setLabel(qv::Widget* label, const std::string& format, int64_t v);

 private:
  struct SliderRow {
    qv::Widget* slider = nullptr;
    qv::Widget* label = nullptr;
    std::string format;
  };
  void stopDrag();
  std::map<int64_t, SliderRow> sliders_;
  int64_t dragging_ = -1;  // the key of the slider being dragged
  core::TimerId dragTimer_ = core::kNoTimer;
};

class setBaohuView : public setPageView {
  CLIENT_CLASS(setBaohuView, setPageView, "qvgame.set.view.setBaohuView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/setBaohuView.ui"); }
  void active(const ViewArgs& args) override { setPageView::active(args); }
  void deactive() override { setPageView::deactive(); }
  void initPage() override;

 protected:
  void fillRow(const std::string& list, int row, qv::Widget* item) override;
};

class setXiTongView : public setPageView {
  CLIENT_CLASS(setXiTongView, setPageView, "qvgame.set.view.setXiTongView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/setXiTongView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { setPageView::deactive(); }
  void initPage() override;

 protected:
  void fillRow(const std::string& list, int row, qv::Widget* item) override;
};

class setShiQuView : public setPageView {
  CLIENT_CLASS(setShiQuView, setPageView, "qvgame.set.view.setShiQuView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/setShiQuView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { setPageView::deactive(); }
  void initPage() override;
  // "3转" for 3000, "60级" for 60.
  static std::string levelText(int64_t v);

 protected:
  void afterStore(int64_t key) override;

 private:
  void openSelector(int index);
};

class setOtherView : public setPageView {
  CLIENT_CLASS(setOtherView, setPageView, "qvgame.set.view.setOtherView")

 public:
  static constexpr int64_t kPetSkinLevel = 20000;  // combined level
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/setOtherView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { setPageView::deactive(); }
  void initPage() override;

 protected:
  void fillRow(const std::string& list, int row, qv::Widget* item) override;
};

}  // namespace game
