// The temple entries reached by talking to their NPCs. The reincarnation
// temple lists its six floors, marks the highest the player's reincarnation
// level opens and asks an entry item (with a quick purchase); the legend
// temple marks the floor of the legend sword worn in the first equipment
// slot and, without one, says so and leads to where such gear is had. Both
// enter by the NPC's first dialogue event and close; a refusal sends nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

struct TempleFloor {
  std::string label;
  int64_t number = 0;  // the reincarnation temple: the floor's minimum reincarnation level
};

// The part the two temple windows share: the floor list with its mark.
class TempleEnterBase : public BaseEnterView {
  CLIENT_CLASS(TempleEnterBase, BaseEnterView, "qvgame.fuben.view.TempleEnterBase")

 public:
  static constexpr int kFloors = 6;
  void enter();
  int marked() const { return marked_; }
  int64_t npcId() const { return npcId_; }
  const std::string& refusal() const { return refusal_; }

 protected:
  void drawFloors(const std::vector<TempleFloor>& floors);
  // Called by the enter button once the refusal text is empty.
  virtual std::string lastCheck() const { return ""; }
  // What follows a refusal shown as a tip.
  virtual void afterRefusal() {}

  int marked_ = 1;
  int64_t npcId_ = 0;
  std::string refusal_;
  bool sent_ = false;
};

class zsEnterView : public TempleEnterBase {
  CLIENT_CLASS(zsEnterView, TempleEnterBase, "qvgame.fuben.view.zsEnterView")

 public:
  static const std::vector<TempleFloor>& ZS_NPC();
  // The marked row (from 1) for a reincarnation level: the last floor it opens, else 1.
  static int markedRow(int64_t rebirths);
  // The cost line and the refusal for a held count of the entry item (its
  // name already in its quality colour).
  struct Cost {
    std::string line, refusal;
  };
  static Cost costOf(const std::string& colouredName, int64_t have, int64_t need);
  // The refusal of the enter button: the item's, else a reincarnation level
  // below the marked floor's minimum; empty when the entry goes.
  static std::string entryRefusal(const std::string& itemRefusal, int64_t rebirths, int markedRow);

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { TempleEnterBase::deactive(); }
  void update(int64_t npcId) override;
  int64_t buyItem() const { return buyItem_; }

 protected:
  std::string lastCheck() const override;

 private:
  int64_t buyItem_ = 0, entryItem_ = 0;
};

class rxEnterView : public TempleEnterBase {
  CLIENT_CLASS(rxEnterView, TempleEnterBase, "qvgame.fuben.view.rxEnterView")

 public:
  static const std::vector<TempleFloor>& RX_NPC();
  // The marked row for the item type worn in the first equipment slot (0: none).
  static int markedRow(int64_t slotOneType);
  // "未穿戴传说神装" unless the first slot holds legend or hot-blood god-equipment.
  static std::string refusalFor(int64_t slotOneType);
  // Where a refused entry leads: the first-recharge offer on the first
  // recharge day, else the legend equipment.
  static std::string linkFor(int64_t rechargeDays);

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { TempleEnterBase::deactive(); }
  void update(int64_t npcId) override;

 protected:
  void afterRefusal() override;

 private:
  static int64_t slotOneType();
};

}  // namespace game
