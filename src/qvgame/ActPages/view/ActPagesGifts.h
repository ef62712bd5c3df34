// The gift pages the open-server and second-week windows lend their tabs to:
// the gift packs (a strip of packs, each bought once), the special offer
// (two showcased offers and the way to the shop) and the big recharge gift
// (one reward unlocked by the recharge total). Each redraws completely from
// the record its family hands over; purchases and claims are the server's.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeKFLB : public BaseActView2 {
  CLIENT_CLASS(ActTypeKFLB, BaseActView2, "qvgame.ActManager.view.ActTypeKFLB")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeKFLB.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void set_activity_time(const std::string& richText);
  void cutDownTime() override;
  // The first pack not bought (flag 1 = bought), else `current`.
  static int firstUnbought(const core::Value& flags, size_t packs, int current);
  void selectPack(int pack);
  int selected() const { return selected_; }
  bool bought(int pack) const;
  void onBuy();
  // The showcase entry of a pack: an effect id or a picture, with its scale and offset.
  struct Showcase {
    int64_t effect = 0;
    std::string picture;
    float scale = 1, x = 0, y = 0;
    bool present = false;
  };
  Showcase showcaseOf(int pack) const;
  // The strip's picture and the two name plates of a pack.
  std::string pictureOf(int pack, const char* list, const char* format, const char* fallback) const;

 private:
  void drawPack();
  void drawShowcase();
  core::Value record_;
  int selected_ = 1;
};

class ActTypeKFTH : public BaseActView2 {
  CLIENT_CLASS(ActTypeKFTH, BaseActView2, "qvgame.ActManager.view.ActTypeKFTH")

 public:
  static constexpr const char* kLink = "@use,3,1805,1";
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeKFTH.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void onGo();
};

// The login gift: the day's reward list, claimed once a day; the page keeps
// the activity's time in a label of its own.
class ActTypeDLYL : public BaseActView2 {
  CLIENT_CLASS(ActTypeDLYL, BaseActView2, "qvgame.ActManager.view.ActTypeDLYL")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeDLYL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // Today's gift claimed: the record's `lq_state`, else its module data's key 1, else not.
  static bool claimedIn(const core::Value& record);
  void onGetAward();

 private:
  core::Value record_;
};

class ActTypeKFDL : public BaseActView2 {
  CLIENT_CLASS(ActTypeKFDL, BaseActView2, "qvgame.ActManager.view.ActTypeKFDL")

 public:
  // The recharge window's recharge page (its page 1 is the privileges).
  static constexpr const char* kRechargeLink = "@use,3,1002,2";
  // The suit and the piece a gear gift is shown worn in.
  static constexpr int64_t kWornSuit = 1402032, kWornPiece = 1412051;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeKFDL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The recharge total compared with the threshold: the record's own, else deposit key 3.
  int64_t rechargeValue() const;
  int64_t threshold() const;
  bool claimed() const;
  // "前往充值" below the threshold, "可领取" reached and unclaimed, "已领取" claimed.
  std::string buttonText() const;
  void onGet();

 private:
  core::Value record_;
};

}  // namespace game
