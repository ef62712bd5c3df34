// Transform skins of mount and wings: six parts per skin raised with their
// part items up to level 99, activation once every part stands at level 1,
// and wearing an activated skin as the mount's or the wings' look.
// Ownership and wearing are read afresh from the mount and wing records;
// the part levels are the appearance records the server reports.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace core {
struct NetMessage;
}

namespace game {

class HuanHuaModel : public BaseModel {
  CLIENT_CLASS(HuanHuaModel, BaseModel, "qvgame.HuanHua.model.HuanHuaModel")

 public:
  void ctor() { levels_.clear(); }
  void dtor() override { levels_.clear(); }
  // Parts 1..6 of the record's parallel lists (further entries are ignored).
  void setAppearance_info(int64_t skinId, const std::vector<int64_t>& poss, const std::vector<int64_t>& levels);
  int64_t partLevel(int64_t skinId, int64_t pos) const;

 private:
  std::map<int64_t, std::map<int64_t, int64_t>> levels_;
};

// What the controller asks of the open part upgrade window.
class HuanHuaUpLevelApi {
 public:
  virtual ~HuanHuaUpLevelApi() = default;
  virtual void showPart(int64_t skinId, int64_t pos) = 0;
};

class HuanHuaController : public BaseController {
  CLIENT_CLASS(HuanHuaController, BaseController, "qvgame.HuanHua.HuanHuaController")

 public:
  static constexpr int64_t kPartMaxLevel = 99;
  static constexpr int64_t kParts = 6;
  static HuanHuaController* instance();
  // Where a look stands on the page's large display; 0, 0 for a look without an offset.
  static std::pair<float, float> effectPos(int64_t model) {
    static const std::map<int64_t, std::pair<float, float>> kPos = {
        {40051, {100, 80}}, {40052, {-40, 40}}, {40054, {0, 40}}, {40055, {-20, 70}}, {30011, {0, 70}}, {30012, {-20, 40}}};
    const auto it = kPos.find(model);
    return it == kPos.end() ? std::pair<float, float>{0, 0} : it->second;
  }

  void ctor(int);
  void dtor() override;
  void appearance_info(const core::NetMessage& m);

  std::vector<int64_t> getAppearSkinDataId() const;
  std::set<int64_t> getHasActHuanHuaIds() const;
  std::set<int64_t> getOnHuaHuaIs() const;
  bool isActSkinId(int64_t skinId) const { return getHasActHuanHuaIds().count(skinId) > 0; }
  bool isOnHuanHua(int64_t skinId) const { return getOnHuaHuaIs().count(skinId) > 0; }
  int64_t partLevel(int64_t skinId, int64_t pos) const;
  bool skinIsCanAct(int64_t skinId) const;
  bool skinPosIsCanUplevel(int64_t skinId, int64_t pos) const;
  bool checkUpdateSkin() const;
  // A skin that can be activated or has a part to raise.
  bool checkOneSKinIsCanUp(int64_t skinId) const;
  // The skin the page opens on: the first, by id, not activated or with a
  // part item in the bag below the top level; the first skin when none.
  int64_t getUplevelSkinIndex() const;

  // --- requests ---
  void requestActivate(int64_t skinId);
  void requestWear(int64_t skinId, bool wear) const;
  // Raises a part with every part item held, never past level 99.
  void requestPartUp(int64_t skinId, int64_t pos) const;
  // Opens the part's upgrade window ("HuanHuaUpLevel") on it.
  void showUpLevel(int64_t skinId, int64_t pos) const;

  // --- attributes (ids repeated once per level; the profession's sets) ---
  // Every part's set once per level, then the skin's own set once it is activated.
  std::vector<int64_t> getFightAttrId(int64_t skinId) const;
  // A part's set once per level, or once per next level (at most 99) with `isNext`.
  std::vector<int64_t> getPosAttrId(int64_t skinId, int64_t pos, bool isNext = false) const;
  // The skin's own set (what activating it adds); 0 without a row.
  static int64_t getSkinActAttrId(int64_t skinId);
  // The item a part is raised with; 0 without a row.
  static int64_t partItem(int64_t skinId, int64_t pos);

  HuanHuaModel& model() const;

 private:
  // The activation asked for: its popup shows once the server lists the skin as owned.
  void onOwnedLooks();
  std::optional<int64_t> pendingActivate_;
};

}  // namespace game
