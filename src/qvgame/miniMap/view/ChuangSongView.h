// The teleport list of the map window: six shortcut buttons that follow jump
// links, six teleport buttons and a list of twelve teleport rows, each gated
// by the player's level or reincarnation level.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class ChuangSongView : public BaseView {
  CLIENT_CLASS(ChuangSongView, BaseView, "qvgame.miniMap.view.ChuangSongView")

 public:
  static constexpr int kListRows = 12;
  static constexpr int64_t kDefaultLink = 22012;
  // Which refusal a teleport entry carries.
  enum Refusal : int { None = 0, Level = 1, Reincarnation = 2 };

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  // The refusal of teleport row `id` for the player as they are now.
  static Refusal refusalOf(int64_t id);
  static const char* refusalText(Refusal r);

 private:
  void fillEntry(qv::Widget* entry, int64_t id);
  void onEntry(const qv::EventArgs& e);
  void onShortcut(const qv::EventArgs& e);
  void onListItem(const qv::EventArgs& e);
};

}  // namespace game
