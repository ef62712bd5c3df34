// The merge treasure-hunt showcase: the page's background and either the
// player's own figure in the showcased weapon and fashion or a looping
// effect; its button leads to the treasure hunt. The cross-server red packet
// page beside it keeps its record and shows nothing more than its layout.
#pragma once

#include <optional>

#include "core/base/Value.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeHFXB : public BaseActView2 {
  CLIENT_CLASS(ActTypeHFXB, BaseActView2, "qvgame.ActPages.view.ActTypeHFXB")

 public:
  static constexpr int64_t kDefaultEffect = 1413012 + core::EffectShows::kModelEffectBase;
  static constexpr float kDefaultEffectY = 200, kFigureY = 230;
  // What the showcase draws: a figure, or else an effect at its offset.
  struct Show {
    std::optional<core::EffectShows::RoleLook> figure;
    int64_t effect = 0;
    float x = 0, y = 0;
  };
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeHFXB.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  // With a showcase weapon or fashion the player's figure wearing them (none
  // without the player's look); otherwise the record's effect or the default.
  static Show showOf(const core::Value& record, const std::optional<core::EffectShows::RoleLook>& player, int64_t sex);
  const Show& shown() const { return shown_; }

 private:
  void draw(const core::Value& record);
  Show shown_;
};

class ActTypeBWHB : public BaseActView2 {
  CLIENT_CLASS(ActTypeBWHB, BaseActView2, "qvgame.ActPages.view.ActTypeBWHB")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeBWHB.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override { BaseActView2::active(args); }
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override { BaseActView2::_updateViewInfo(type, record); }
};

}  // namespace game
