// Feeds decoded world messages, made from arbitrary bytes, to the scene
// controller in a headless world standing in the shipped town: entities that
// appear twice, updates and removals of ids never seen or already gone,
// moves and echoes to cells off the map, entries to maps without a row.
// Nothing may crash or leave a half-made object: after every message each
// registered object is reachable by its own ids.
#include "app/KernelHooks.h"
#include "platform/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Runtime.h"
#include "core/base/Value.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "core/utils/WebUtil.h"
#include "platform/engine/FileUtils.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/ObjectVo.h"

namespace {

struct QuietView : scene::SceneViewPort {
  void onServerEntityMove(int64_t, double, double, int, int) override {}
  bool hasActor(int64_t) const override { return true; }
  void stopActor(int64_t, int) override {}
  void actorIdle(int64_t) override {}
  void actorMoveToOne(int64_t, int) override {}
  void mainPlayerTryMovePath() override {}
  void stopMainPlayerMove() override {}
  bool mainPlayerIsMoving() const override { return false; }
};

struct Bytes {
  const uint8_t* p;
  size_t n;
  uint8_t next() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  // Mostly small numbers (ids that collide, cells on the map), sometimes large.
  int64_t number() {
    uint8_t b = next();
    if (b < 200) return b % 64;
    if (b < 250) return 1020100 + next() % 8;
    return static_cast<int64_t>(next()) << 24 | next() << 16 | next() << 8 | next();
  }
};

struct World {
  std::shared_ptr<game::SceneController> ctrl;
  std::vector<const core::ProtoRow*> rows;
  World() {
    // The game's implementations of the kernel's interfaces, as the entry installs them.
    entry::installKernelHooks();
    // Every refused message writes a line; the lines are not what is tested.
    platform::log::setLevel(platform::log::Level::Off);
    engine::FileUtils::getInstance()->addSearchPath(CLIENT_RES_DIR, true);
    core::WebUtil::hooks().isWin32 = [] { return true; };
    game::SceneController::services().makeView = [] { return std::make_shared<QuietView>(); };
    ctrl = core::create<game::SceneController>(game::ModuleId::Scene);
    ctrl->init();
    for (const auto& row : core::ScriptInit::instance().server2client().rows())
      if (row.owner == "SceneController" && row.name != "user_info" && row.name != "enter_map") rows.push_back(&row);
  }
  core::NetMessage make(const core::ProtoRow& row, const std::vector<core::Value>& values) {
    core::NetMessage m;
    m.id = row.id;
    m.row = &row;
    m.values = values;
    return m;
  }
  void deliver(const core::NetMessage& m) {
    if (const auto* h = ctrl->socketHandler(m.name())) (*h)(m);
  }
  static const core::ProtoRow* row(const std::string& name) {
    for (const auto& r : core::ScriptInit::instance().server2client().rows())
      if (r.name == name) return &r;
    return nullptr;
  }
  void enterTown() {
    auto& player = game::MainPlayData::instance();
    player.playerId = 7;
    ctrl->model()->setMainPlayerData(core::Value::table({{"role_id", 7}, {"name", "阿青"}, {"look", 11}, {"pos_x", 20}, {"pos_y", 12}}));
    using V = core::Value;
    deliver(make(*row("enter_map"), {V(1001LL), V(20LL), V(12LL), V(101LL)}));
  }
};

core::Value field(core::FieldType t, Bytes& in) {
  using core::FieldType;
  switch (t) {
    case FieldType::Bool: return core::Value(in.next() % 2 == 1);
    case FieldType::Int: return core::Value(static_cast<long long>(in.number()) - (in.next() % 2 ? 32 : 0));
    case FieldType::Uint: return core::Value(static_cast<long long>(in.number()));
    case FieldType::String: return core::Value(std::string(in.next() % 4, static_cast<char>('a' + in.next() % 26)));
    case FieldType::IntArray:
    case FieldType::UintArray: {
      core::Value list = core::Value::array();
      for (int i = in.next() % 5; i > 0; --i) list.push(core::Value(static_cast<long long>(in.number())));
      return list;
    }
    case FieldType::StringArray: {
      core::Value list = core::Value::array();
      for (int i = in.next() % 3; i > 0; --i) list.push(core::Value(std::string(1, 'x')));
      return list;
    }
    default: return core::Value();
  }
}

void checkRegistries(const SceneModel& model) {
  for (const auto& [id, vo] : model.getAllEntity()) {
    if (!vo || vo->isDestroyed()) std::abort();
    if (vo->getAoiObjID() != 0 && model.getObjectByAoiID(vo->getAoiObjID()).get() != vo) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  // A fresh login in the town costs about as much as a thousand messages, so
  // the world is reset every 64 inputs, and map entries (each as costly) are
  // left to the reset and the end-to-end tests; the registries are checked
  // after every message.
  static unsigned inputs = 0;
  if (inputs++ % 64 == 0 || !world.ctrl->model()) {
    world.ctrl->onBackLogin();
    world.ctrl->dtor();
    world.enterTown();
  }
  Bytes in{data, size};
  while (in.n > 0) {
    const core::ProtoRow& row = *world.rows[in.next() % world.rows.size()];
    std::vector<core::Value> values;
    for (const auto& f : row.fields) values.push_back(field(f.recvType, in));
    world.deliver(world.make(row, values));
    if (SceneModel* m = world.ctrl->model()) checkRegistries(*m);
  }
  return 0;
}
