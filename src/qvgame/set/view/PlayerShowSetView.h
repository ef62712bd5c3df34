// The display settings pages of the dress-up window. The appearance page
// lists the pieces the player wears that can be hidden: in the character
// screens (sub-tab 1, the player-set record), in the world (sub-tab 2, the
// scene-set record of the main player) and the footprint of a dragon seal
// (sub-tab 3, one choice). The suit page lists the holy-armour set alone.
// A tick box shows the piece while ticked; each change goes into the live
// records at once (the preview and the world draw it), and the server is
// told every entry of both records when the page is destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/uiutil/EffectShows.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/set/constData/ShowSetConsts.h"

namespace game {

class PlayerShowSetView : public BaseView {
  CLIENT_CLASS(PlayerShowSetView, BaseView, "qvgame.set.view.PlayerShowSetView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/PlayerShowSetView.ui"); }
  void ctor(const ViewOptions& options);
  // Tells the server both records as the page goes.
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;

  void selectSubTab(int tab);
  // A sub-tab button: another sub-tab is selected and listed; the selected one stays.
  void tapSubTab(int tab);
  // The tick box of a listed row was set to `ticked`.
  void tick(size_t row, bool ticked);
  int subTab() const { return subTab_; }
  const std::vector<ShowSetConsts::DisplaySettingRow>& rows() const { return rows_; }
  // The value that decides a row's tick: 0 shows the piece.
  int64_t effectiveValue(const ShowSetConsts::DisplaySettingRow& r) const;
  // A dragon seal that lights its footprint: its tier reaches its kind's.
  static bool footprintActive(int64_t itemType);
  // What the preview wears, as last drawn.
  const core::EffectShows::RoleLook& previewLook() const { return lastLook_; }

 protected:
  // Whether the page lists a row at all (the suit page only the suit row).
  virtual bool ownRow(const ShowSetConsts::DisplaySettingRow& r) const {
    return r.pos != ShowSetConsts::ShengJia_SELF_DEFINE;
  }
  virtual bool redrawOnShow() const { return true; }

 private:
  bool activated_ = false;  // a page never shown tells the server nothing
  // Whether the row is listed now, the item it shows and, without an item,
  // its picture.
  bool listed(const ShowSetConsts::DisplaySettingRow& r, int64_t& itemType, std::string& icon) const;
  void buildList();
  void drawRow(size_t row);
  void drawPreview();
  int subTab_ = 1;
  std::vector<ShowSetConsts::DisplaySettingRow> rows_;
  std::vector<int64_t> rowItems_;
  std::vector<std::string> rowIcons_;
  core::EffectShows::RoleLook lastLook_;
};

class PlayerSuitSetView : public PlayerShowSetView {
  CLIENT_CLASS(PlayerSuitSetView, PlayerShowSetView, "qvgame.set.view.PlayerSuitSetView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/PlayerShowSetView.ui"); }
  void active(const ViewArgs& args) override { PlayerShowSetView::active(args); }
  void deactive() override {}

 protected:
  bool ownRow(const ShowSetConsts::DisplaySettingRow& r) const override {
    return r.pos == ShowSetConsts::ShengJia_SELF_DEFINE;
  }
  bool redrawOnShow() const override { return false; }
};

}  // namespace game
