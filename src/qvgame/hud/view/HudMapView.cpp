/*
 * Runs the map corner of the main screen: feature buttons, map name and mini map, the folding
 * menu, recharge and bag buttons, and the activity line. initUI() loads the skin, connects a
 * HudMapButtons to the game through Host callbacks, binds badges and starts a one-second timer.
 * After that, global events refresh the parts they concern, while tick() redraws what depends on
 * the clock. Answers from other features come through services(), whose functions may be unset.
 * Widgets are looked up by name on each use through w(), and a missing one is skipped.
 */
#include "qvgame/hud/view/HudMapView.h"
#include "qvgame/hud/HudHooks.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "config/AttributeConsts.h"
#include "config/WorldData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/view/HudMainNew.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/subcontroller/CombatScene.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

const qv::ColourValue kSafeGreen(0.03f, 0.765f, 0.0f);
const qv::ColourValue kDangerRed(1.0f, 0.0f, 0.0f);
const qv::ColourValue kCountdownGreen(0.0f, 1.0f, 0.0f);
const qv::ColourValue kCountdownRed(1.0f, 0.0f, 0.0f);

bool hasRow(const std::string& uiName) { return core::UIDefine::instance().row(uiName) != nullptr; }

// A name without a row in the UI table is logged and dropped, so a button for an absent window
// does nothing.
void openView(const std::string& uiName) {
  if (!hasRow(uiName)) {
    core::log_info("the map corner asked for a window this client does not have:", uiName);
    return;
  }
  core::UI::instance().open(uiName);
}

void follow(const std::string& link) { TransportUtil::instance().split_event_by_str(link); }

bool gateOpen(int sysId, bool tip) { return TransportUtil::instance().is_open_sys(Value(int64_t{sysId}), tip); }

std::string hms(double seconds) {
  // Negative input becomes 0 and fractions are cut off. 3661.9 gives "01:01:01"; hours are not
  // wrapped at a day, so 90000 gives "25:00:00".
  const int64_t s = std::max<int64_t>(0, static_cast<int64_t>(seconds));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return buf;
}

// An HHMMSS time as the boss notice shows it: "21:30刷新", seconds only when not 0.
std::string mergeBossTime(int64_t hhmmss) {
  // 213000 splits into 21, 30 and 0 and shows as "21:30"; 213005 keeps its seconds as "21:30:05".
  const long long h = hhmmss / 10000, m = hhmmss / 100 % 100, s = hhmmss % 100;
  char buf[32];
  if (s != 0)
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", h, m);
  return std::string(buf) + "刷新";
}

// Seconds from a server time to the next midnight of the server clock's day.
double toMidnight(double now) {
  const std::time_t t = static_cast<std::time_t>(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The fraction is added back because the calendar fields hold whole seconds. At 23:59:30.5 this
  // leaves 29.5 seconds, and at midnight itself the full 86400.
  const double into = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + (now - std::floor(now));
  return 86400.0 - into;
}
}  // namespace

// Built on first use and shared by all instances. It returns a reference, so an assignment to its
// fields affects later calls everywhere.
HudMapView::Services& HudMapView::services() {
  static Services s = hookServices();
  return s;
}

// Fills four of the functions. Each looks its name or id up in the hook tables when it is called,
// so hooks registered later are still found.
HudMapView::Services HudMapView::hookServices() {
  Services d;
  d.predicate = [](const std::string& name) {
    const auto& rules = HudHooks::cornerRules();
    auto it = rules.find(name);
    // A name without a rule answers false, which keeps the entry that asks for it closed.
    return it != rules.end() && it->second && it->second();
  };
  d.openFunc = [](const std::string& name) {
    const auto& openings = HudHooks::cornerOpenings();
    if (auto it = openings.find(name); it != openings.end() && it->second) it->second();
  };
  d.featurePicture = [](int entryId) -> std::optional<std::string> {
    const auto& pictures = HudHooks::cornerPictures();
    auto it = pictures.find(entryId);
    return it != pictures.end() && it->second ? it->second() : std::nullopt;
  };
  d.featureCaption = [](int entryId) -> std::optional<std::string> {
    const auto& captions = HudHooks::cornerCaptions();
    auto it = captions.find(entryId);
    return it != captions.end() && it->second ? it->second() : std::nullopt;
  };
  return d;
}

void HudMapView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", kSkin);
  // These helpers capture bare pointers, which is fine for the string literals passed below but
  // would not be for temporary strings.
  auto link = [](const char* to) {
    return [to](HudMainNewBase&, const qv::EventArgs&) { follow(to); };
  };
  auto open = [](const char* to) {
    return [to](HudMainNewBase&, const qv::EventArgs&) { openView(to); };
  };
  v.setTyped("EVENT_BINDINGS",
             HudBindings{
                 {"menu", bind(&HudMapView::onMenu)},
                 {"menuBig", bind(&HudMapView::onMenu)},
                 {"click_expand", bind(&HudMapView::onMapFrame)},
                 {"change_menu", bind(&HudMapView::onChangeMenuBtn)},
                 {"sysSetBtn", open("setBaseView")},
                 {"bossBtn", [](HudMainNewBase&, const qv::EventArgs&) { HudHooks::openBossWindow()(); }},
                 {"actBtn", link("@use,3,2100,1")},
                 {"curActBtn", link("@use,3,2100,1")},
                 {"act_info", bind(&HudMapView::onActInfo)},
                 {"tj_icon", link("@use,3,9600,1")},
                 {"bagBtn", open("bagBaseView")},
                 {"shouchongIcon", bind(&HudMapView::onShouChong)},
                 {"ybhl_icon", open("YuanBaoBaseView")},
                 // The privilege title offer is the limited-time privilege window.
                 {"ts_title_icon", open("XianShiTeQuan")},
                 {"map_kuafu2",
                  [](HudMainNewBase& self, const qv::EventArgs&) {
                    // The badge value is set before the link is followed.
                    if (HudController* c = static_cast<HudMapView&>(self).controller()) c->setRedValue(8300);
                    follow("@use,3,8300,1");
                  }},
                 {"wuhunBtn", link("@use,3,14102,4")},
                 {"list1", [](HudMainNewBase& self, const qv::EventArgs& a) { static_cast<HudMapView&>(self).buttons().onItemAdd(a); },
                  "ItemAdd"},
             });
}

// The corner's own widgets take precedence; the shared root is searched only when the name is not
// found there. Callers must expect null.
qv::Widget* HudMapView::w(const std::string& name) const {
  qv::Widget* found = ui_ ? ui_->getChild(name) : nullptr;
  if (!found && allui_) found = allui_->getChild(name);
  return found;
}

void HudMapView::initUI(HudController& ctrl, qv::Widget* widget) {
  // The corner's own skin goes into its container before the bindings look for its widgets.
  if (widget && !widget->getChild("hudRightTop")) {
    // A skin that fails to load is logged and initialization goes on; lookups of its widgets then
    // give null, which the methods here tolerate.
    try {
      qv::Widget* skin = qv::WidgetManager::getSingleton().buildSkin(kSkin);
      widget->addChildWidget(skin);
    } catch (const std::exception& e) {
      core::log_error("the map corner's skin did not load:", e.what());
    }
  }
  HudMainNewBase::initUI(ctrl, widget);

  HudMapButtons::Host host;
  host.isOpen = gateOpen;
  // Goes through the view first, because some names are answered here and the rest are passed on
  // to services().
  host.predicate = [this](const std::string& name) { return namedPredicate(name); };
  host.openFunc = [this](const std::string& name) { namedOpening(name); };
  host.bindClick = [this](qv::Widget* btn, std::function<void(const qv::EventArgs&)> cb) {
    bindEvent(btn, "Clicked", [cb](HudMainNewBase&, const qv::EventArgs& a) { cb(a); });
  };
  host.featurePicture = [](int id) -> std::optional<std::string> {
    return services().featurePicture ? services().featurePicture(id) : std::nullopt;
  };
  host.featureCaption = [](int id) -> std::optional<std::string> {
    return services().featureCaption ? services().featureCaption(id) : std::nullopt;
  };
  host.openView = openView;
  host.followLink = follow;
  host.openMenu = [this](const std::vector<std::string>& child, const std::string& view, float x, float y) {
    if (ctrl_) ctrl_->openMenueView(child, view, engine::Vec2(x, y));
  };
  host.tapped = [this](int sysId) {
    if (ctrl_) ctrl_->setRedValue(sysId);
  };
  // A badge row that is missing, has no check, or whose check gives no answer counts as unlit.
  host.badgeLit = [](int redId) {
    const core::RedDotManager::Row* row = core::RedDotManager::instance().row(redId);
    if (!row || !row->cfg.check) return false;
    return row->cfg.check().value_or(false);
  };
  host.bindBadge = [](int redId, qv::Widget* node) { core::NodeBindRedDot(redId, node); };
  host.unbindBadge = [](int redId, qv::Widget* node) { core::unBandRedDot(redId, node); };
  host.serverDay = [] { return GameData::instance().getServerStartDay(); };
  buttons_ = HudMapButtons(std::move(host));

  // The review build of the app stores shows no panel buttons.
  if (core::sdk::SdkUtil::isShenHe()) HudDefine::RightTopMenu_TWO().clear();
  // Must follow the assignment above, since the click handlers made during build() capture the
  // address of buttons_. It must also follow the clearing of the panel table, as build() clones
  // one button for each row it finds there.
  buttons_.build(dynamic_cast<qv::ListView*>(w("list1")), w("btnPanel"), w("iconBase_map"));
  // The bag and switch buttons stand over the skill corner, which keeps to
  // the bottom of a taller screen while the map corner keeps to its top.
  const float extraH = qv::WidgetManager::getSingleton().getScreenSize().height - HudMainNew::kDesignHeight;
  // Applies to screens taller than the design height: at 100 units extra, the three buttons move
  // by 100. Shorter or equal screens keep the skin's positions.
  if (extraH > 0)
    for (const char* name : {"bagBtn", "change_menu", "sysSetBtn"})
      if (qv::Widget* b = w(name)) b->setPositionY(b->getPositionY() - extraH);
  lastPath_.clear();
  if (qv::Widget* yb = w("ybhl_icon")) yb->setVisible(false);

  const std::pair<int64_t, const char*> badges[] = {{14, "changeImg"}, {40, "state1"},   {2310, "bossBtn"},
                                                    {2330, "ybhl_icon"}, {2320, "actBtn"}, {2000, "tj_icon"},
                                                    {4800, "map_kuafu2"}};
  // The task button's second badge (1081) is a row under 2000: a widget carries one badge.
  for (const auto& [id, name] : badges)
    if (qv::Widget* node = w(name)) core::NodeBindRedDot(id, node);
  // Hidden at the start; setOpen() and setPkViewShow() reveal the first, and checkShouChong() the
  // second when on a cross server.
  for (const char* hidden : {"tj_icon", "map_kuafu2"})
    if (qv::Widget* node = w(hidden)) node->setVisible(false);

  // Comes after build(), because the items are announced to onItemAdd(), which reads the slots
  // that build() has filled.
  if (auto* list = dynamic_cast<qv::ListView*>(w("list1"))) list->setItemCount(HudMapButtons::kSlotCount);
  showMapName();
  auto& timers = core::TimerManager::instance();
  timeId_ = timers.addTimer([this](double) { tick(); }, 1.0);
  // These calls give the first state at once, without waiting for an event or the first tick.
  checkShouChong();
  updateBagState(BagController::pakageIsFull());
  updateTowerExp();
  updateYuanBao();
  updateWuHun();
}

void HudMapView::dtor() {
  // The timer callback holds a raw pointer to this view, so it is removed here, but only while
  // schedulerLife_ still refers to something.
  if (!schedulerLife_.expired()) core::TimerManager::instance().removeTimer(timeId_);
  timeId_ = core::kNoTimer;
  lastPath_.clear();
}

void HudMapView::addAllGlobalEventHandler() {
  namespace Event = core::Event;
  addGlobalEventHandler(Event::MapChange, [this](const Value&) { onMapChange(); });
  addGlobalEventHandler(Event::SafeChange, [this](const Value& e) {
    const Value id = e.get("id");
    // An event without an id is taken to be about the own player.
    if (!id.isNil() && id.asInt() != MainPlayData::instance().playerId) return;  // another player's border
    setSafe(e.get("result").truthy());
  });
  addGlobalEventHandler(Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    // Both level keys can open features, so the gates are asked again. The ghost level below
    // affects only the release texts.
    if (key == AttributeConsts::_ROLEATTRIB_LEVEL || key == AttributeConsts::_ROLEATTRIB_METEM_LEVEL) {
      checkOpen();
      updateYuanBao();
    } else if (key == AttributeConsts::_ROLEATTRIB_GHOST_LEVEL) {
      updateYuanBao();
    }
  });
  addGlobalEventHandler(Event::MainPlayerMove, [this](const Value&) { updatePos(); });
  addGlobalEventHandler(Event::IsOtherDayChange, [this](const Value&) { checkOpen(); });
  addGlobalEventHandler(Event::FestivalInfoUpdate, [this](const Value&) {
    checkOpen();
    // A slot may now hold another event: its button takes that event's picture.
    for (int id : {HudDefine::MOUDLE_FESTIVAL_1, HudDefine::MOUDLE_FESTIVAL_2, HudDefine::MOUDLE_FESTIVAL_3})
      buttons_.resetItemImg(id);
  });
  addGlobalEventHandler(Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    if (type == MT::MODULE_TYPE_DEPOSIT || type == MT::MODULE_TYPE_TOTAL_FIRST_CHARGE) {
      checkShouChong();
      checkOpen();  // the VIP customer service follows the recharge total
    }
    else if (type == MT::MODULE_TYPE_GHOST_INFO)
      updateYuanBao();
    else if (type == MT::MODULE_TYPE_SKY_GOD_TOWER)
      updateTowerExp();
    else if (type == MT::MODULE_TYPE_VERSION || type == MT::MODULE_TYPE_TAKE_ACTIVE_CODE)
      checkOpen();  // the notice and follow buttons follow their rewards
  });
  addGlobalEventHandler(Event::SystemInfoChange, [this](const Value& e) {
    // Other system values are ignored; a changed merge count can alter both which entries show and
    // the pictures of the three below.
    if (e.get("type").asInt() != GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT) return;
    checkOpen();
    buttons_.resetItemImg(HudDefine::MOUDLE_TYBZ);
    buttons_.resetItemImg(HudDefine::MOUDLE_LBCZ);
    buttons_.resetItemImg(HudDefine::MOUDLE_BAOZANG);  // the open lottery follows the merges
  });
  addGlobalEventHandler(Event::UpdateBagCapacity, [this](const Value&) { updateBagState(BagController::pakageIsFull()); });
}

// ------------------------------------------------------------ feature buttons

void HudMapView::checkOpen() {
  // Forgetting the last icon path makes the next updateActInfo() set the activity icon again even
  // if the path is unchanged.
  lastPath_.clear();
  buttons_.checkOpen();
}

bool HudMapView::namedPredicate(const std::string& name) {
  if (name == "checkTqxg") return checkTqxg();
  // A lower bound on the day, not a full answer: from day 8 on the registered rule still has to
  // agree.
  if (name == "checkMRFLOpen" && GameData::instance().getServerStartDay() < 8) return false;
  return services().predicate && services().predicate(name);
}

void HudMapView::namedOpening(const std::string& name) {
  // Up to and including day 7 the first window opens, from day 8 the second.
  if (name == "gotoKFJJ") return openView(GameData::instance().getServerStartDay() <= 7 ? "JinRiMuBiao" : "MeiRiMuBiao");
  if (name == "gotoTQK") return openView("XianShiTeQuan");
  if (name == "onGzylClick") return openView("follow");
  if (services().openFunc) services().openFunc(name);
}

// Runs as a predicate inside buttons_.checkOpen() and has side effects: it updates the button's
// visibility, layout and picture on the way. The gate alone decides that visibility, but the
// result also needs a picture, so an open feature without one still answers false.
bool HudMapView::checkTqxg() {
  const bool open = gateOpen(11000, false);
  const std::optional<std::string> picture =
      services().featurePicture ? services().featurePicture(HudDefine::MOUDLE_TQXG) : std::nullopt;
  qv::Widget* btn = buttons_.getBtnNodeById(HudDefine::MOUDLE_TQXG);
  if (btn && btn->isVisible() != open) {
    btn->setVisible(open);
    // Laid out again here since the number of visible buttons may just have changed.
    buttons_.updateBtnPanel();
  }
  if (!picture) return false;
  if (btn) btn->setPicture(*picture);
  return open;
}

// ------------------------------------------------------------ map information

void HudMapView::showMapName() {
  qv::Widget* label = w("name_map");
  if (!label) return;
  const int64_t mapId = MainPlayData::instance().mapId;
  std::string name = ConfigManager::getScene(Value(mapId)).get("name").toText();
#ifdef _WIN32
  // On Windows the numeric map id is appended to the name.
  name += std::to_string(mapId);
#endif
  label->setText(name);
}

void HudMapView::setSafe(bool safe) {
  if (qv::Widget* label = w("anquan_map")) {
    label->setText(safe ? "安全区域" : "危险区域");
    label->setTextColour(safe ? kSafeGreen : kDangerRed);
  }
  // Called each time the state is reported as unsafe, not only on the change from safe, so the
  // hook has to bear repeats.
  if (!safe) HudHooks::leftSafeZone()();
}

void HudMapView::updatePos() {
  SceneModel* model = SceneModel::current();
  auto main = model ? model->getMainPlayer() : nullptr;
  const int64_t mapId = MainPlayData::instance().mapId;
  if (!main || mapId == 0) return;
  const core::Point p = main->getPosition();
  const auto cell = MapUtil::getGridByPixel(static_cast<int>(mapId), p.x, p.y);
  // Movement within one grid cell ends here, so the label and the dot change only when the cell
  // does.
  if (!cell || (cell->x == lastX_ && cell->y == lastY_)) return;
  lastX_ = cell->x;
  lastY_ = cell->y;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d,%d", cell->x, cell->y);
  if (qv::Widget* label = w("pos_map")) label->setText(buf);
  placeMiniMapDot();
}

// Needs the frame, the scene and a map with a picture name and a positive size; otherwise the
// earlier drawing and scale stay. The two picture widgets are created on the first call and reused
// by name.
void HudMapView::drawMiniMap() {
  qv::Widget* frame = w("mapbg");
  SceneModel* model = SceneModel::current();
  const auto info = model ? model->getSceneInfo() : nullptr;
  if (!frame || !info) return;
  const std::string mapdoc = info->getSceneConfig().get("mapdoc").toText();
  const auto [mapW, mapH] = info->getMapSize();
  if (mapdoc.empty() || mapW <= 0 || mapH <= 0) return;
  auto* pic = dynamic_cast<qv::Widget*>(frame->getChild(kMiniMapPicture));
  if (!pic) {
    pic = qv::Picturebox::create(kMiniMapPicture);
    pic->setTouchEnabled(false);
    frame->addChildWidget(pic);
  }
  auto* dot = dynamic_cast<qv::Widget*>(frame->getChild(kMiniMapDot));
  if (!dot) {
    dot = qv::Picturebox::create(kMiniMapDot);
    dot->setTouchEnabled(false);
    dot->setSize(kMiniMapDotSize, kMiniMapDotSize);
    dot->setPicture("ui/other/minimap_p.png");
    // Puts the dot above the map picture, which keeps its default order.
    dot->setOrder(1);
    frame->addChildWidget(dot);
  }
  // The whole map, fitted inside the frame's border.
  const double innerW = frame->getWidth() - 2 * kMiniMapBorder, innerH = frame->getHeight() - 2 * kMiniMapBorder;
  // The smaller ratio keeps the proportions. A 4000 by 2000 map in a 100 by 100 inner area gives
  // min(0.025, 0.05) = 0.025 and a picture of 100 by 50.
  miniScale_ = std::min(innerW / mapW, innerH / mapH);
  const float picW = static_cast<float>(mapW * miniScale_), picH = static_cast<float>(mapH * miniScale_);
  pic->setPicture("ui/map/" + mapdoc + ".jpg");
  pic->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  pic->setSize(picW, picH);
  pic->setPosition(frame->getWidth() / 2, frame->getHeight() / 2);
  // The offset from the frame's corner to the picture's corner. With a frame 110 wide and a
  // picture 100 wide, x is 5; the dot's position is counted from here.
  miniOrigin_ = engine::Vec2((frame->getWidth() - picW) / 2, (frame->getHeight() - picH) / 2);
  lastX_ = lastY_ = -1;  // the dot is placed afresh
  placeMiniMapDot();
}

void HudMapView::placeMiniMapDot() {
  qv::Widget* frame = w("mapbg");
  auto* dot = frame ? dynamic_cast<qv::Widget*>(frame->getChild(kMiniMapDot)) : nullptr;
  SceneModel* model = SceneModel::current();
  auto main = model ? model->getMainPlayer() : nullptr;
  // A scale of 0 or less means no map has been fitted yet, so there is nothing to place the dot
  // on.
  if (!dot || !main || miniScale_ <= 0) return;
  const core::Point p = main->getPosition();
  dot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Uses the same scale as the picture: at 0.025, a player at pixel x 2000 stands 50 units from
  // the picture's origin.
  dot->setPosition(miniOrigin_.x + static_cast<float>(p.x * miniScale_), miniOrigin_.y + static_cast<float>(p.y * miniScale_));
}

void HudMapView::onMapChange() {
  const bool kuafu = GameData::instance().isKuaFu();
  // A cross server forces the first mode; on the way back the mode stays as it is.
  if (kuafu) changeMenu(1);
  // The two buttons exclude each other: the switch shows off the cross server, the settings button
  // on it.
  if (qv::Widget* t = w("change_menu")) t->setVisible(!kuafu);
  if (qv::Widget* s = w("sysSetBtn")) s->setVisible(kuafu);
  showMapName();
  // Comes before updatePos(), because it resets the remembered cell and so makes that call write
  // the new coordinates even if the numbers are the same.
  drawMiniMap();
  SceneModel* model = SceneModel::current();
  // Without a player there is no position or safe state to show; later move and border events
  // supply them.
  if (!model || !model->getMainPlayer()) return;
  auto* sc = SceneController::instance();
  if (auto* view = sc ? dynamic_cast<scene::CombatView*>(sc->view()) : nullptr)
    if (scene::SkillActor* so = view->getActorSo(MainPlayData::instance().playerId)) setSafe(so->getIsInSafeArea());
  updatePos();
}

void HudMapView::onMapFrame(const qv::EventArgs&) { openView("mapBaseView"); }

// ------------------------------------------------------------ the menu

void HudMapView::onMenu(const qv::EventArgs&) { setOpen(!isOpen_); }

void HudMapView::setOpen(bool open) {
  // Repeated requests for the current state end here, so hooks and animations run on real changes
  // only.
  if (open == isOpen_) return;
  // On a cross server a collapsed menu stays collapsed.
  if (open && GameData::instance().isKuaFu()) return;
  isOpen_ = open;
  HudHooks::mapMenuOpened()(isOpen_);
  if (ctrl_) ctrl_->openMapMenu(isOpen_);
  for (const char* name : {"actBtn", "tj_icon"})
    if (qv::Widget* b = w(name)) b->setVisible(isOpen_);
  qv::Widget* bg = w("menuBg");
  qv::Widget* menu = w("menu");
  qv::Widget* changeImg = menu ? menu->getChild("changeImg") : nullptr;
  qv::Widget* close = menu ? menu->getChild("close") : nullptr;
  qv::Widget* siege = w("sczbLabel_map");
  // A fold still running ends with hiding the panel, which would make a menu reopened within those
  // 0.2 seconds disappear.
  if (bg) bg->stopAllActions();
  if (isOpen_) {
    if (changeImg) changeImg->setPicture("main_btn_change.png");
    if (close) close->setVisible(false);
    if (bg) {
      bg->setVisible(true);
      // The label may be destroyed before the animation ends, so the callback holds it weakly and
      // tests it.
      engine::Weak<qv::Widget> label(siege);
      bg->runAction(qv::Sequence::create({qv::ScaleTo::create(0.2f, 1.0f), qv::CallFunc::create([label] {
                                            if (qv::Widget* l = label.get()) l->setVisible(true);
                                          })}));
    }
  } else {
    if (changeImg) changeImg->setPicture("main_btn_change2.png");
    if (siege) siege->setVisible(false);
    if (close) close->setVisible(true);
    // Hiding comes as the last step of the sequence, so the panel stays visible while it shrinks.
    if (bg) bg->runAction(qv::Sequence::create({qv::ScaleTo::create(0.2f, 0.0f), qv::Hide::create()}));
    if (ctrl_) ctrl_->closeMenuView();
  }
  if (qv::Widget* down = w("downMenuBg")) down->setVisible(isOpen_);
  // The activity line depends on isOpen_ and is updated at once instead of at the next tick.
  updateActInfo();
}

void HudMapView::closeMenu() {
  if (isOpen_) setOpen(false);
}

void HudMapView::showOrHideMenu(bool shown) {
  // On a cross server a request to open is refused inside setOpen(), so isOpen_ may differ from
  // the argument afterwards.
  if (shown != isOpen_) setOpen(shown);
  const bool clean = GameData::instance().isCleanScene();
  for (const char* name : {"head_view", "mapbg", "name_map", "anquan_map", "pos_map", "bagBtn"})
    if (qv::Widget* node = w(name)) node->setVisible(!clean);
  // Off the cross server the hub button is hidden here; this method does not show it again, which
  // is left to checkShouChong().
  if (!GameData::instance().isKuaFu())
    if (qv::Widget* hub = w("map_kuafu2")) hub->setVisible(false);
  updateTowerExp();
  updateYuanBao();
}

void HudMapView::changeMenu(std::optional<int> mode) {
  // Without an argument the mode flips. With one, 1 selects the first mode and any other number
  // the second.
  isFisrt_ = mode ? *mode == 1 : !isFisrt_;
  if (qv::Widget* img = w("change_img")) img->setRotation(isFisrt_ ? -45.0f : 0.0f);
  if (ctrl_) ctrl_->changeSystem(isFisrt_);
  if (qv::Widget* s = w("state1")) s->setVisible(isFisrt_);
  if (qv::Widget* s = w("state2")) s->setVisible(!isFisrt_);
}

void HudMapView::setShowStateValue(bool shown) {
  changeMenu(shown ? 1 : 2);
  setPkViewShow(shown);
}

void HudMapView::setPkViewShow(bool visible) {
  // Without a controller the view state counts as normal, so the missing controller does not hide
  // the buttons.
  const bool normal = !ctrl_ || ctrl_->getTheViewShowState() == HudDefine::NORMAL_VIEW_SHOW_TYPE;
  const bool show = visible && normal && !GameData::instance().isKuaFu();
  for (const char* name : {"actBtn", "tj_icon", "label_act_map", "label_tj_map"})
    if (qv::Widget* node = w(name)) node->setVisible(show);
}

void HudMapView::onEnterKuaFu() {
  // The current state is read here, so the same call serves both directions: it hides the menu and
  // boss button on a cross server and restores them off it.
  const bool kuafu = GameData::instance().isKuaFu();
  for (const char* name : {"menu", "bossBtn"})
    if (qv::Widget* node = w(name)) node->setVisible(!kuafu);
  showOrHideMenu(!kuafu);
}

// ------------------------------------------------------------ fixed buttons

void HudMapView::checkShouChong() {
  qv::Widget* first = w("shouchongIcon");
  qv::Widget* second = w("shouchongIcon2");
  // On a cross server the recharge buttons give way to the hub button, and the badges are left
  // untouched because of the early return.
  if (GameData::instance().isKuaFu()) {
    if (first) first->setVisible(false);
    if (second) second->setVisible(false);
    if (qv::Widget* hub = w("map_kuafu2")) hub->setVisible(!GameData::instance().isCleanScene());
    return;
  }
  if (first) first->setVisible(true);
  if (second) second->setVisible(true);
  // Without the service the state is 3, the case in which neither offer applies. The state also
  // picks the picture, so 2 gives "a_main_chongzhi2.png".
  const int state = services().getChongZhiState ? services().getChongZhiState() : 3;
  if (first) first->setPicture("a_main_chongzhi" + std::to_string(state) + ".png");
  // Unbinding drops the widget's own binding whatever id it holds, so a
  // binding that already stands is left as it is.
  auto swap = [](qv::Widget* node, int64_t on, int64_t off) {
    if (!node) return;
    if (const auto* row = core::RedDotManager::instance().row(on); row && row->redPot.get() == node) return;
    // The old badge must go first: unbinding afterwards would take off the one just bound.
    core::unBandRedDot(off, node);
    core::NodeBindRedDot(on, node);
  };
  // State 1 puts badges 301 and 2201 on the two buttons, state 2 puts 888 and 2202. In other
  // states the badges stay and an open daily window is closed.
  if (state == 1) {
    swap(first, 301, 888);
    swap(second, 2201, 2202);
  } else if (state == 2) {
    swap(first, 888, 301);
    swap(second, 2202, 2201);
  } else if (core::UI::instance().isOpened("MeiRiChongZhi")) {
    core::UI::instance().close("MeiRiChongZhi");
  }
}

void HudMapView::onShouChong(const qv::EventArgs&) {
  HudHooks::rechargePressed()();
  // Asked again at the press instead of being remembered, and with the same fallback as
  // checkShouChong(), so the window matches the current state.
  const int state = services().getChongZhiState ? services().getChongZhiState() : 3;
  if (state == 1)
    openView("firstCharge");
  else if (state == 2)
    openView("MeiRiChongZhi");
  else
    HudHooks::openRecharge()();
}

void HudMapView::updateBagState(bool full) {
  BagController* bags = BagController::instance();
  // Without a bag controller the free count is set one above the limit, so the warning bubble does
  // not appear.
  showBagMarks(full, bags ? bags->getClientCapacity() - bags->getPakageCount() : kNearlyFullCells + 1);
}

// Can be called repeatedly: each mark is looked up by name, created when needed and absent, and
// destroyed when no longer due. The icon follows the full flag, while the bubble follows the count
// of free cells.
void HudMapView::showBagMarks(bool full, int64_t freeCells) {
  qv::Widget* bag = w("bagBtn");
  if (!bag) return;
  auto& wm = qv::WidgetManager::getSingleton();
  qv::Widget* icon = bag->getChild("fullIcon");
  if (full && !icon) {
    icon = wm.createWidget("Picturebox", "fullIcon");
    icon->setPicture("main_bagfull.png");
    icon->setSize(30, 30);
    icon->setPosition(58, 60);
    icon->setOrder(9999);
    bag->addChildWidget(icon);
  } else if (!full && icon) {
    icon->destroy();
  }
  qv::Widget* bubble = bag->getChild("fullDesBG");
  qv::Widget* text = bag->getChild("fullDes");
  if (freeCells <= kNearlyFullCells) {
    wm.preloadResourceGroup("ui/plist/a_chat");
    if (!bubble) {
      bubble = wm.createWidget("Picturebox", "fullDesBG");
      bubble->setPicture("chat_qp_xx.png");
      bubble->setSize(180, 60);
      // Mirrors the bubble picture horizontally; the text is a separate child of the bag button,
      // so it is not mirrored with it.
      bubble->setScaleX(-1);
      bubble->setPosition(-90, 24);
      bag->addChildWidget(bubble);
    }
    if (!text) {
      text = wm.createWidget("RichText", "fullDes");
      text->setFontSize(16);
      text->setSize(160, 40);
      text->setPosition(-75, 28);
      text->setTextColour(qv::ColourValue(196 / 255.0f, 168 / 255.0f, 124 / 255.0f));
      bag->addChildWidget(text);
    }
    // Set on each call, because the bubble can stay while the bag goes from nearly full to full.
    text->setText(freeCells <= 0 ? "背包已满,点击回收<br/>可以清理背包" : "背包快满了,点击回收<br/>可以清理背包");
  } else {
    if (bubble) bubble->destroy();
    if (text) text->destroy();
  }
}

void HudMapView::updateBossEffect(bool on) {
  qv::Widget* bg = w("flashBg");
  if (!bg) return;
  bg->setVisible(on);
  if (on)
    if (qv::Widget* img = bg->getChild("flashImg")) core::UIUtil::runFlashEffect(img, 1.03f, 1.03f, true);
}

void HudMapView::updateYuanBao() {
  if (qv::Widget* icon = w("ybhl_icon"))
    icon->setVisible(gateOpen(9801, false) && !GameData::instance().isCleanScene());
  // Without the service the two texts keep what they last showed; the icon above has already been
  // updated.
  if (!services().getReleaseYBAndBL) return;
  const auto [yb, bl] = services().getReleaseYBAndBL();
  if (qv::Widget* l = w("labYbRelease")) l->setText("<font align='center'>" + yb + "</font>");
  if (qv::Widget* holder = w("labBLRelease"))
    if (qv::Widget* l = holder->getChild("lab")) l->setText(bl);
}

void HudMapView::updateTowerExp() {
  qv::Widget* bg = w("lgf_bg_map");
  if (!bg) return;
  const int64_t level = MainPlayData::instance().getModuleInfo(MT::MODULE_TYPE_SKY_GOD_TOWER).get("IntValues").get(0).asInt();
  // The hang-up balance table that prices the tower's experience is not part
  // of this client's tables yet, so the line shows only with a level and a row.
  Value row;
  if (level > 0) {
    try {
      // A failed lookup is treated like a missing row, which hides the line below instead of
      // ending the update.
      row = ConfigManager::getConfig("HookBalanceData", Value(level));
    } catch (const std::exception&) {
      row = Value();
    }
  }
  if (level <= 0 || GameData::instance().isCleanScene() || row.isNil()) {
    bg->setVisible(false);
    return;
  }
  bg->setVisible(true);
  // The row's exp is multiplied by 1800 before formatting, so an exp of 10 is shown from 18000.
  if (qv::Widget* value = w("lgf_value_map"))
    value->setText(core::UIUtil::getFormatNum(row.get("exp").asNumber() * 1800).toText());
}

void HudMapView::updateWuHun() {
  qv::Widget* btn = w("wuhunBtn");
  if (!btn) return;
  setController* set = setController::instance();
  const auto [left, any] = services().getPregnantTime ? services().getPregnantTime() : std::pair<double, bool>{0, false};
  // Hidden either by the player's setting or because nothing is pending. The second value tells
  // whether anything is pending, so a time of 0 with it set still shows the claim text.
  if ((set && set->isHidePregnant()) || !any) {
    btn->setVisible(false);
    return;
  }
  btn->setVisible(true);
  if (qv::Widget* lab = btn->getChild("lab")) lab->setText(left <= 0 ? "前往领取" : hms(left));
}

// ------------------------------------------------------------ the timer

void HudMapView::tick() {
  // Called by the one-second timer, since these parts change with time alone and no event
  // announces it.
  updateCountdowns();
  updateWuHun();
  updateActInfo();
}

void HudMapView::updateCountdowns() {
  GameData& gd = GameData::instance();
  const double now = gd.getCurServerTime();
  auto label = [](qv::Widget* btn, const std::string& text) {
    qv::Widget* bg = btn->getChild("labelBg");
    qv::Widget* lab = btn->getChild("timelab");
    if (bg) bg->setVisible(!text.empty());
    if (lab) {
      lab->setText(text);
      lab->setFontSize(16);
      lab->setTextColour(kCountdownGreen);
    }
  };
  // Covers only buttons registered as countdown carriers, so a feature without a button costs
  // nothing and is not drawn.
  for (const auto& [sysId, btn] : buttons_.actBtns()) {
    if (!btn) continue;
    if (sysId == 2300) {
      // The castle siege opens on the fourth server day, or the sixth day after a merge.
      const int64_t day = gd.getServerStartDay(), merge = gd.getServerMergetDay();
      // On day 2 this gives 2 days. A merge day from 1 to 5 replaces the result: on merge day 2 it
      // is 6 - 2 = 4, whatever the server day says.
      int64_t left = day < 4 ? 4 - day : 0;
      if (merge >= 1 && merge <= 5) left = 6 - merge;
      std::string text = left > 0 ? std::to_string(left) + "天后开启" : "";
      // On the siege's own day, until it begins, the hour it begins.
      if (const auto start = HudHooks::siegeStartToday()(); start && now < *start) text = "20:00开启";
      // The siege text goes to a label outside the button, so the button's own label background is
      // set here by hand.
      if (qv::Widget* bg = btn->getChild("labelBg")) bg->setVisible(!text.empty());
      if (qv::Widget* siege = w("sczbLabel_map")) siege->setText(text);
    } else if (sysId == 1703 || sysId == 11000) {
      // An end of 0 lies in the past, so a missing service leads to an empty label and a hidden
      // background.
      const double end = services().countdownEnd ? services().countdownEnd(sysId) : 0;
      label(btn, end - now > 0 ? core::Time::getRemainTime7(end) : "");
      if (sysId == 1703 && services().countdownPicture)
        if (const auto picture = services().countdownPicture(sysId)) btn->setPicture(*picture);
    } else if (sysId == 11250) {
      // The merge boss: "已刷新" inside its window, else the hour it stands.
      const auto today = HudHooks::mergeBossToday()();
      if (!today) continue;
      const int64_t t = static_cast<int64_t>(now);
      // The start belongs to the window and the end does not: with from 100 and to 200, second 199
      // is inside and 200 is not.
      const bool inside = t >= today->from && t < today->to;
      if (qv::Widget* bg = btn->getChild("labelBg")) bg->setVisible(false);
      if (qv::Widget* lab = btn->getChild("lab")) {
        lab->setText(inside ? "已刷新" : mergeBossTime(today->startHhmmss));
        lab->setVisible(true);
      }
    } else if (sysId == 13200) {
      // The holiday boss: standing, killed, or the hour the module gives.
      const auto boss = HudHooks::holidayBossNotice()();
      if (!boss) continue;
      const bool killed = boss->state == 2 || boss->state == 4;
      // State 1 means standing, 2 and 4 mean killed; for other values the time given by the module
      // is shown.
      label(btn, boss->state == 1 ? "已刷新" : killed ? "已击杀" : boss->time);
      // Has to come after label(), which sets the text colour to green on each call.
      if (killed)
        if (qv::Widget* lab = btn->getChild("timelab")) lab->setTextColour(kCountdownRed);
    } else if (sysId == 11300) {
      const double left = toMidnight(now);
      label(btn, left > 0 ? hms(left) : "");
    }
  }
}

// Decides who gets the shared place. Up to the preview level a due notice comes first, then the
// activity, then nothing. Above that level the activity comes first and the notice appears only
// when there is none. An open menu hides the activity line in both cases.
void HudMapView::updateActInfo() {
  qv::Widget* info = w("act_info");
  if (!info) return;
  const std::optional<Activity> act = services().getLatestActiveData ? services().getLatestActiveData() : std::nullopt;
  // The corner is shared with the guide's small notice of the next feature:
  // up to the preview level a due notice holds it, above it the activity does.
  const Services& s = services();
  auto notice = [&s](bool show) {
    if (s.openFunc) s.openFunc(show ? HudHooks::kShowNotice : HudHooks::kCloseNotice);
  };
  if (MainPlayData::instance().getAllLevel() <= kPreviewLevel) {
    if (s.predicate && s.predicate(HudHooks::kNoticeDue)) {
      notice(true);
      info->setVisible(false);
      return;
    }
    if (!act) {
      info->setVisible(false);
      return;
    }
  } else {
    if (!act) {
      info->setVisible(false);
      notice(true);
      return;
    }
    // An activity exists at this level, so the notice is closed even when the open menu keeps the
    // activity line itself hidden for now.
    notice(false);
  }
  // The open feature panel covers the line's place: it waits until the panel
  // folds.
  if (isOpen_) {
    info->setVisible(false);
    return;
  }
  info->setVisible(true);
  const std::string path = "icon/main/" + act->icon;
  // This runs each second, so the picture is set only when the path differs from the last one
  // shown.
  if (path != lastPath_) {
    if (qv::Widget* icon = info->getChild("act_icon")) icon->setPicture(path);
    lastPath_ = path;
  }
  if (qv::Widget* name = info->getChild("act_name")) name->setText(act->name.empty() ? "活动名称" : act->name);
  if (qv::Widget* time = info->getChild("act_time")) {
    // Either the flag or a start time already reached counts as started, so the text can change on
    // the clock alone.
    const bool started = act->begun || act->start <= GameData::instance().getCurServerTime();
    time->setText(started ? "已开启" : act->openStr);
  }
}

void HudMapView::onActInfo(const qv::EventArgs&) {
  const std::optional<Activity> act = services().getLatestActiveData ? services().getLatestActiveData() : std::nullopt;
  // Only a known activity that has not begun stops at the tip. With no activity at all the link is
  // followed too.
  if (act && !act->begun) {
    TipController::instance().showTip("活动即将开始");
    return;
  }
  follow("@use,3,2100,2");
}

CLIENT_REGISTER_HUD_SUBVIEW("HudMapView", HudMapView);

}  // namespace game
