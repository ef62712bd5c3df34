/*
 * Shows gained items in a window and ties its confirm button to the new-player guide. show() turns
 * the group into a plain value for the UI manager, whose registered factory turns it back and
 * calls createWindow(). That fills the slots or the list at once and starts a timer, after which
 * showConfirm() reveals the button and registers it with the guide. A touch on it removes the
 * guide's masks and the window, and dtor() takes the registrations back.
 */
#include "qvgame/global/view/RewardTips.h"

#include "qvgame/global/guide/GuideDefine.h"
#include "qvgame/global/guide/GuideManager.h"
#include "core/base/Event.h"
#include "core/base/Stage.h"
#include "core/oldui/Ease.h"
#include "core/oldui/UIManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/SpriteFrameCache.h"

using oldui::Control;
using oldui::UIManager;

namespace {

OLDUI_REGISTER_WINDOW("RewardTips", RewardTips::PATH, [](const std::vector<core::Value>& args) -> oldui::ControlPtr {
  return RewardTips::createWindow(RewardTips::fromValue(args.empty() ? core::Value() : args[0]));
});

struct GuideSpot {
  int group, step;
};
// The guide steps that point at the confirm button. showConfirm() registers them and dtor()
// unregisters them from this table, but onConfirmTouched() names the same pairs itself, so a
// change here must be made there too.
constexpr GuideSpot kSpots[] = {{GuideDefine::GUIDE_TASK, 3}, {GuideDefine::GUIDE_SIGN_IN, 3}, {GuideDefine::GUIDE_ACHIEVE, 5}};

}  // namespace

core::Value RewardTips::toValue(const RewardGroup& group) {
  core::Value list = core::Value::array();
  for (const RewardEntry& e : group) {
    core::Value row = core::Value::table({{"id", e.id}, {"num", e.num}});
    if (!e.title.empty()) row.set("title", e.title);
    list.push(row);
  }
  return list;
}

RewardGroup RewardTips::fromValue(const core::Value& v) {
  RewardGroup g;
  if (!v.isTable()) return g;
  // Reads the list that toValue() builds, whose places count from 1. A value that is no table
  // gives an empty group, and a row without a title leaves it empty.
  for (size_t i = 1; i <= v.size(); ++i) {
    core::Value row = v.get(static_cast<int64_t>(i));
    RewardEntry e;
    e.id = row.get("id").asInt();
    e.num = row.get("num").asInt();
    core::Value t = row.get("title");
    if (t.isString()) e.title = t.asString();
    g.push_back(std::move(e));
  }
  return g;
}

RewardTips* RewardTips::show(const RewardGroup& group) {
  if (group.empty()) return nullptr;
  const std::vector<core::Value> args{toValue(group)};
  Control* w = UIManager::getCurrentUI() ? UIManager::addChildUI(PATH, args) : UIManager::addUI(PATH, args);
  return dynamic_cast<RewardTips*>(w);
}

Control* RewardTips::showTen(const core::Value& rewards) {
  const std::vector<core::Value> args{rewards, core::Value(), core::Value("common")};
  Control* w = nullptr;
  if (UIManager::getCurrentUI()) {
    w = UIManager::addChildUI(SHOP_TEN_PATH, args);
  } else {
    w = UIManager::addUI(SHOP_TEN_PATH, args);
    // Only the top window is shifted by the stage's bottom margin; a child window keeps its place.
    if (w) w->setPositionY(w->getPositionY() + core::Stage::instance().uiBottom);
  }
  if (!w) return nullptr;
  // Looked up with find, so a control that the window does not have is passed over.
  for (const char* name : {"jbbicon1", "jbbicon2", "oncemore", "tenmore", "onceCost", "tenCost"})
    if (Control* c = w->find(name)) c->setVisible(false);
  return w;
}

std::shared_ptr<RewardTips> RewardTips::createWindow(const RewardGroup& group) {
  // The sprite sheets are loaded before the skin is built, so that their frames are in the cache
  // when the controls ask for them.
  for (const char* sheet : {"ui/common/RewardTips.plist", "ui/common/an.plist"})
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  auto w = core::create<RewardTips>();
  // Must be set before showItems(), which reads the title and the items from it.
  w->group_ = group;
  w->initFromSkin(*oldui::loadSkin(SKIN));
  Control& confirm = w->at("confirm");
  confirm.touchEnabled = true;
  RewardTips* self = w.get();
  confirm.addEventListener(core::Event::TouchEvent, core::HandlerKey::token(self),
                           [self](const core::Value& e) { self->onConfirmTouched(e); });
  confirm.setVisible(false);
  w->openTimer();
  w->showItems();
  return w;
}

int RewardTips::uiEffect() const {
  using namespace oldui::UI_EFFECT;
  return kGray | kScaleIn | kScaleOut | kFull;
}

void RewardTips::showItems() {
  Control& wcmz = at("wcmz");
  Control& fjfj = at("fjfj");
  wcmz.setAnchorPointInplace(0.5, 0);
  fjfj.setAnchorPointInplace(0.5, 0);
  fjfj.setString(group_.empty() ? std::string() : group_.front().title);
  wcmz.setString("获得物品");

  auto& list = as<oldui::List>("gezi");
  const int count = static_cast<int>(group_.size());
  if (count <= 4) {
    list.setVisible(false);
    for (int i = 1; i <= 4; ++i) {
      Control& slot = at("dj" + std::to_string(i));
      if (i > count) {
        slot.setVisible(false);
        continue;
      }
      const RewardEntry& e = group_[static_cast<size_t>(i - 1)];
      slot.setVisible(true);
      Control& sl = slot.at("sl");
      sl.setAnchorPointInplace(1, 0);
      sl.setString(std::to_string(e.num));
      oldui::CommonGrid::bind(slot.at("herobg"), "tips").setItemIcon(e.id);
    }
    // The shown row stays centred.
    for (int i = 1; i <= count; ++i) {
      Control& slot = at("dj" + std::to_string(i));
      // Each hidden slot moves the shown ones 43 to the right: two items move by 86, four stay.
      // The shift is added to the current position, so this may run only once per window.
      slot.setPositionX(slot.getPositionX() + 43.0 * (4 - count));
    }
  } else {
    for (int i = 1; i <= 4; ++i) at("dj" + std::to_string(i)).setVisible(false);
    list.setBgVisible(false);
    list.setDirection(oldui::List::UI_LIST_HORIZONTAL);
    list.setItemNum(count);
    for (int i = 1; i <= count; ++i) {
      const RewardEntry& e = group_[static_cast<size_t>(i - 1)];
      Control& grid = list.getItemByNum(i)->at("gezi1");
      oldui::CommonGrid::bind(grid.at("headBG"), "tips").setItemIcon(e.id);
      grid.at("sl").setString(std::to_string(e.num));
    }
  }
  // Runs once. Until then the button stays hidden, as createWindow() left it, and is not
  // registered with the guide.
  addTimer([this](oldui::ControlTimer&) { showConfirm(); }, CONFIRM_DELAY, 1);
}

void RewardTips::showConfirm() {
  Control& confirm = at("confirm");
  confirm.setVisible(true);
  // The anchor goes to the middle first, so that the button grows around its centre: from 0.2 up
  // to 1.1 in 0.15 s, then back to 1 in 0.2 s.
  confirm.setAnchorPointInplace(0.5, 0.5);
  confirm.setScale(0.2);
  confirm.runAction(engine::Sequence::create({oldui::EaseSineOut::create(engine::ScaleTo::create(0.15f, 1.1f)),
                                              oldui::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.0f))}));
  for (const GuideSpot& spot : kSpots) {
    GuideRecord r;
    r.component = &confirm;
    r.componentLife = confirm.life();
    // The task step gets a clickFun that does nothing; the other steps leave theirs unset.
    if (spot.group == GuideDefine::GUIDE_TASK) r.clickFun = [] {};
    r.step = spot.step;
    r.filterUI = "RewardTips";
    r.delayTime = 0.3;
    r.groupId = spot.group;
    GuideManager::dispatchEvent(GuideDefine::GUIDE_REGISTER_COMPONENT, r);
  }
}

void RewardTips::onConfirmTouched(const core::Value& event) {
  if (event.get("etype").asInt() != core::Event::Touch_ended) return;
  // Captures nothing, so the last call can still run after removeUI, when the window may be gone.
  // Nothing after that point may use a member.
  auto removeMask = [](int group, int step) {
    GuideRecord r;
    r.groupId = group;
    r.step = step;
    GuideManager::dispatchEvent(GuideDefine::GUIDE_REMOVE_MASK, r);
  };
  removeMask(GuideDefine::GUIDE_ACHIEVE, 5);
  removeMask(GuideDefine::GUIDE_TASK, 3);
  UIManager::removeUI(this);
  removeMask(GuideDefine::GUIDE_SIGN_IN, 3);
}

void RewardTips::dtor() {
  // Goes through the whole table even when the window closes before the button appeared, so the
  // guide can be told to unregister a step that was never registered.
  for (const GuideSpot& spot : kSpots) {
    GuideRecord r;
    r.groupId = spot.group;
    r.step = spot.step;
    GuideManager::dispatchEvent(GuideDefine::GUIDE_UNREGISTER_COMPONENT, r);
  }
}
