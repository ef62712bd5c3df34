/*
 * Passes ground item messages on as game-wide events, builds the records of rewards that fly to
 * the bag, and keeps the gatherable objects of the scene model up to date. Flown rewards use the
 * same AddSceneDrops event as real drops and are told apart by their isfly field and their own id
 * range. Gathering flags are written to the object first, and then the view is told by id.
 */
#include "qvgame/scene/SceneGroundItems.h"

#include <cmath>

#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace scene {

using core::Value;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// Message lists count from 1, so the loop runs from 1 to size inclusive; an empty list gives an
// empty vector.
std::vector<int64_t> ints(const Value& list) {
  std::vector<int64_t> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).asInt());
  return out;
}

}  // namespace

const SceneGroundItems::Offsets& SceneGroundItems::ringOffsets() {
  static const Offsets offsets = [] {
    Offsets out{};
    size_t n = 0;
    // Starting at 1 leaves out the centre cell. Ring r has 8r border cells, so rings 1 to 4 fill
    // 80 entries and ring 5 gives the last 20, ending at (0, -5). The list begins (-1, -1), (-1,
    // 0), (-1, 1), (0, -1), (0, 1). The tests on n in the inner loops keep the writes inside the
    // array when it fills up in the middle of a ring.
    for (int r = 1; n < kRingCells; ++r)
      for (int dx = -r; dx <= r && n < kRingCells; ++dx)
        for (int dy = -r; dy <= r && n < kRingCells; ++dy)
          if (std::abs(dx) == r || std::abs(dy) == r) out[n++] = {dx, dy};
    return out;
  }();
  return offsets;
}

void SceneGroundItems::mapitem_in_view(const core::NetMessage& m) {
  core::EventBus::instance().dispatchEvent(core::Event::AddSceneDrops, m.record());
}

void SceneGroundItems::mapitem_disappear(const core::NetMessage& m) {
  core::EventBus::instance().dispatchEvent(core::Event::RemoveSceneDrop, m.get("mapitem_id"));
}

void SceneGroundItems::fly_item_to_bag(const core::NetMessage& m) {
  playFlyEffect(ints(m.get("itemtypes")), ints(m.get("nums")));
}

void SceneGroundItems::sendPickItem(int64_t mapItemId) {
  core::Network::instance().sendMsg("pick_item", {L(mapItemId)});
}

void SceneGroundItems::playFlyEffect(const std::vector<int64_t>& itemTypes, const std::vector<int64_t>& nums) {
  SceneModel* sm = a_.model();
  if (!sm || !sm->getSceneInfo() || !sm->getMainPlayer()) return;
  const core::Point at = sm->getMainPlayer()->getPosition();
  const core::GridPos centre = sm->getSceneInfo()->getGridByPixel(at.x, at.y);
  const double timeout = game::GameData::instance().getServerTime() + 1000;
  const Offsets& ring = ringOffsets();
  // Runs on across all item types, so each record of a call gets its own cell and id. Types {7, 9}
  // with counts {2, 1} give ids 100000 and 100001 for type 7 and 100002 for type 9, on the first
  // three ring cells.
  size_t k = 0;
  for (size_t i = 0; i < itemTypes.size(); ++i) {
    // A type without a matching count is taken as 0 and shows nothing.
    const int64_t count = i < nums.size() ? nums[i] : 0;
    for (int64_t c = 0; c < count; ++c) {
      if (k >= kRingCells) return;
      const auto [dx, dy] = ring[k];
      Value record = Value::table({{"isfly", true},
                                   {"mapitem_id", L(kFlyIdBase + static_cast<int64_t>(k))},
                                   {"itemtype", L(itemTypes[i])},
                                   {"pos_x", L(centre.x + dx)},
                                   {"pos_y", L(centre.y + dy)},
                                   {"type", L(1)},
                                   {"data", L(1)},
                                   {"idOwner", L(1)},
                                   {"showDelay", L(2)},
                                   {"ownerTimeout", Value(timeout)}});
      ++k;
      core::EventBus::instance().dispatchEvent(core::Event::AddSceneDrops, record);
    }
  }
}

void SceneGroundItems::mapinteractive_in_view(const core::NetMessage& m) {
  if (SceneModel* sm = a_.model()) sm->addInteractive(m.record());
}

void SceneGroundItems::mapinteractive_disappear(const core::NetMessage& m) {
  if (SceneModel* sm = a_.model()) sm->removeInteractive(m.get("mapinteractive_id").asInt());
}

void SceneGroundItems::mapinteractive_active(const core::NetMessage& m) {
  // The message gives milliseconds and the bar takes seconds: 3000 becomes 3.0.
  if (auto* hud = game::SceneHooks::overlay()()) hud->showCaiJiView(m.get("time").asNumber() / 1000.0);
}

void SceneGroundItems::mapinteractive_interrput(const core::NetMessage&) {
  if (auto* hud = game::SceneHooks::overlay()()) hud->showCaiJiView(0);
}

void SceneGroundItems::mapinteractive_add_flag(int64_t id, int64_t playerId, const std::string& name) {
  SceneViewPort* v = a_.view();
  SceneModel* sm = a_.model();
  if (!v || !sm) return;
  auto vo = sm->getInteractiveVo(id);
  if (!vo) return;
  // The object must change before the view is told, since the view gets only the id and not the
  // new flag. An object no longer in the model is ignored.
  vo->add_flag(playerId, name);
  v->interactiveFlagChanged(id);
}

void SceneGroundItems::mapinteractive_remove_falg(int64_t id, int64_t playerId, const std::string& name) {
  SceneViewPort* v = a_.view();
  SceneModel* sm = a_.model();
  if (!v || !sm) return;
  auto vo = sm->getInteractiveVo(id);
  if (!vo) return;
  vo->remove_falg(playerId, name);
  v->interactiveFlagChanged(id);
}

}  // namespace scene
