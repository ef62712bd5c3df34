// The war-soul page: the eight slots with their souls, levels and add marks,
// the soul bag, the level-up and one-key buttons, and the soul-hunt panel
// with its history. Every action is a request; the server owns the outcome.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/base/ResetPageGridView.h"
#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/role/view/RolePages.h"

namespace game {

class zhanhunView : public RolePage, public ZhanhunListener {
  CLIENT_CLASS(zhanhunView, RolePage, "qvgame.role.view.zhanhunView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/zhanhunView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void updateAll() override;
  void updateList() override { drawHunt(); }

  void selectSlot(int64_t slot);
  int64_t selected() const { return selected_; }
  // The slot the page opens on: the first whose soul can level up, else 1.
  int64_t openingSlot() const { return canLevel_.empty() ? 1 : *canLevel_.begin(); }
  void onSlot(int64_t slot);
  void onUplevel();
  // Equips every waiting best soul, then resolves every other soul of the bag.
  void onOneKey();
  void showHunt(bool on);
  // The soul bag, best first (quality, level, type).
  std::vector<core::Value> sortedBag() const;
  static void showSoulTip(const core::Value& rec);
  // Whether the slot's progress ring is sweeping towards a new value.
  bool ringAnimating(int64_t slot) const;
  // The bag area's sub-pages: 1 the attributes, 2 the soul grid.
  void showBagPage(int page);
  int bagPage() const { return bagPage_; }
  // A rebuild of the soul grid a moment later; a later request replaces a
  // pending one, so a burst of item messages rebuilds it once.
  void requestBag();
  bool bagPending() const { return bagTimer_ != core::kNoTimer; }
  // The soul grid: pages of five rows by four columns.
  static constexpr int kBagPages = 5, kBagRows = 5, kBagColumns = 4;

 public:
  // The quality suits' text (titles, counts, attributes).
  std::string suitText() const;
  // The attribute set of quality suit q (1..5).
  static constexpr int64_t suitSet(int64_t q) { return 1350000001 + 1000 * q; }

 private:
  void drawSlots();
  // The slot's progress ring: the experience within the level; a change of
  // the slot's marker sweeps the ring once per level gained, then up to
  // the experience.
  void drawProgress(int64_t slot, const core::Value& soul);
  void drawBag();
  void drawBagTile(int n, qv::Widget* tile);
  void drawHunt();
  void drawPool();
  int64_t selected_ = 1;
  int bagPage_ = 1;
  std::vector<core::Value> bag_;  // the soul grid's records, as last rebuilt
  std::unique_ptr<core::ResetPageGridView> grid_;
  core::TimerId bagTimer_ = core::kNoTimer;
  std::map<int64_t, int64_t> markers_;
  std::set<int64_t> canLevel_;  // worn slots whose soul the pool can level up now
  std::map<int64_t, core::EffectShows::EffectShow> upEffects_;  // slot -> its level-up glow
};

}  // namespace game
