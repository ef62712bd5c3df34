/*
 * Shows two figures, the potion count and the PK value, and keeps them current through two global
 * events. Each handler only decides whether the event concerns its figure; the show method then
 * reads the value again from its source. Leaving does not go through the base class but queues a
 * walk to the keeper, whose dialogue is triggered on arrival.
 */
#include "qvgame/fuben/view/mainPrisonView.h"

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Common.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainPrisonView", mainPrisonView);
CLIENT_REGISTER_UI("mainPrisonView", {.filename = "qvgame.fuben.view.mainPrisonView", .ctrl = "fubenController"});

namespace {
constexpr const char* kReached = "#00ff00";
constexpr const char* kShort = "#ff0000";
std::string coloured(const std::string& text, const char* colour) {
  return std::string("<font color='") + colour + "'>" + text + "</font>";
}
}  // namespace

void mainPrisonView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainPrisonView.ui");
  // The binding belongs to the class and captures nothing, so it needs no particular panel.
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btn_use", [](BaseView&, const qv::EventArgs&) { HudController::usePkPotion(); }}});
}

void mainPrisonView::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* t = widget("timeTxt")) t->setVisible(false);
  if (qv::Widget* d = widget("s_act_des")) d->setText(core::Common::lang(167));
  if (qv::Widget* n = widget("potionTitle")) n->setText(ConfigManager::getItemName(core::Value(static_cast<long long>(kPotion))));
  showPotions();
  showPk();
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const core::Value& e) {
    // Both tests are needed: the event also tells of other items and other packages, while the
    // line counts only what is in the bag.
    if (e.get("item_type").asInt() == kPotion &&
        e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
      showPotions();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const core::Value& e) {
    // The event carries a numeric key that the table turns into an attribute name. Using find()
    // leaves the shared table unchanged for an unknown key, which is then ignored.
    auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(e.get("key").asInt()));
    if (it != AttributeConsts::ATTR_DATA_LIST.end() && it->second == "pk") showPk();
  });
}

void mainPrisonView::showPotions() {
  const int64_t n = BagController::countInBag(kPotion);
  if (qv::Widget* l = widget("s_has_num")) l->setText(coloured("（拥有：" + std::to_string(n) + "）", n > 0 ? kReached : kShort));
}

void mainPrisonView::showPk() {
  const int64_t pk = MainPlayData::instance().getPkValue();
  // The comparison is strict: 999 shows in the first colour, 1000 already in the second.
  if (qv::Widget* l = widget("s_pk_value")) l->setText(coloured(std::to_string(pk), pk < kFreeBelow ? kReached : kShort));
}

// Walks to the keeper on this map and talks to it on arrival.
void mainPrisonView::exit() {
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  const core::Value npc = ConfigManager::getNpc(core::Value(static_cast<long long>(HudController::kPrisonKeeper)));
  const int gx = static_cast<int>(npc.get("posx").asInt()), gy = static_cast<int>(npc.get("posy").asInt());
  const int map = static_cast<int>(mapId());
  // The command captures plain numbers and not the panel, and looks the scene up again, so it does
  // not depend on this panel still existing when it runs.
  scene->addMainCommandFunc([map, gx, gy] {
    SceneController* sc = SceneController::instance();
    const auto px = MapUtil::getPixelByGrid(map, gx, gy);
    // A cell with no pixel position on this map drops the command before automatic play is
    // touched.
    if (!sc || !px) return;
    // Automatic play is switched off first so that it does not compete with the walk for the
    // player.
    AIController::setAIState(AI_STATA_NONE);
    sc->mainPlayerMoveTo(map, px->x, px->y, [] {
      if (HudController* hud = HudController::instance()) hud->trigger_npc(HudController::kPrisonKeeper);
    }, 2);
  });
}

}  // namespace game
