#include "qvgame/scene/init.h"

#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/render_objects/AnimationRoReleaseUtil.h"

#include <map>

#include "core/base/Runtime.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/model/vo/ExitVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/SceneEffectVo.h"
#include "qvgame/scene/model/vo/SceneTrapVo.h"
#include "qvgame/scene/model/vo/SummonVo.h"

namespace scene {

namespace {

struct VoClasses {
  std::map<std::string, VoFactory> byName;
};

VoClasses& classes() { return core::Runtime::current().get<VoClasses>(); }

template <class T>
void enter(const char* name) {
  classes().byName[name] = [](const core::Value& record) -> std::shared_ptr<ObjectVo> {
    return core::create<T>(record);
  };
}

// The value objects, bases first (the model itself is made by the model manager).
void loadValueObjects() {
  enter<ObjectVo>("ObjectVo");
  enter<MoveableVo>("MoveableVo");
  enter<ActorVo>("ActorVo");
  enter<MonsterVo>("MonsterVo");
  enter<SummonVo>("SummonVo");
  enter<PlayerVo>("PlayerVo");
  enter<ExitVo>("ExitVo");
  enter<MainPlayerVo>("MainPlayerVo");
  enter<NPCVo>("NPCVo");
  enter<SceneEffectVo>("SceneEffectVo");
  enter<PetVo>("PetVo");
  enter<SceneTrapVo>("SceneTrapVo");
  enter<DropVo>("DropVo");
  enter<InteractiveVo>("InteractiveVo");
  enter<CarVo>("CarVo");
}

}  // namespace

std::vector<std::function<void()>> loadSteps() {
  return {
      // 1: the constant sets are compiled in.
      [] {},
      // 2: the value objects.
      [] { loadValueObjects(); },
      // 3: actor states and render objects: the component classes, and the
      // delayed release of animation sets.
      [] {
        initComponents();
        AnimationRoReleaseUtil::start();
      },
      // 4 to 7: the map view, the displayed scene objects, the skill and scene
      // views; each registers its own classes when it joins the package.
      [] {},
      [] {},
      [] {},
      [] {},
  };
}

const VoFactory* voClass(const std::string& name) {
  auto& m = classes().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace scene
