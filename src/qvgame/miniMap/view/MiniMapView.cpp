/*
 * Draws the picture of the player's current map with markers for NPCs, exits, bosses, monsters,
 * mines, the player and the walk ahead. The constructor step reads the map's id, size and picture;
 * showing the page then fits the layout before it draws, since turning pixels and taps into cells
 * depends on it. Markers are found by name on the panel, so drawing one again moves the widget
 * already there. Global events refresh the stones, the bosses and the position text, the frame
 * update refreshes the path and the player's dot, and taps go to MiniMapController as cells.
 */
#include "qvgame/miniMap/view/MiniMapView.h"

#include <algorithm>

#include "platform/engine/TextureCache.h"
#include "platform/qv/RichText.h"

#include <cstdio>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/ResManager.h"
#include "core/utils/Color.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/Festival/constData/FestivalConst.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.miniMap.view.MiniMapView", MiniMapView);
CLIENT_REGISTER_UI("MiniMapView", {.filename = "qvgame.miniMap.view.MiniMapView", .ctrl = "MiniMapController"});

namespace {
using core::Value;
constexpr int kMarkerOrder = 999;
constexpr int kHolidayBossMap = 514;  // the holiday bosses' map
const qv::ColourValue kExitColour = qv::ColourValue::fromBytes(102, 242, 255);

// A single row counts as a list of one; nothing as an empty list.
std::vector<Value> rowsOf(const Value& v) {
  std::vector<Value> out;
  if (!v.isTable()) return out;
  // A table with one of these fields of its own is a row; without them it is taken for a list of
  // rows. The keys are walked in sorted order because callers number their markers by position,
  // and drawMines also looks up its state by that number.
  if (v.get("posx").isNil() && v.get("pos_x").isNil() && v.get("monsterId").isNil() && v.get("x").isNil()) {
    for (const core::Key& k : v.asTable()->sortedKeys()) out.push_back(v.asTable()->get(k));
  } else {
    out.push_back(v);
  }
  return out;
}

int asInt(const Value& v) { return static_cast<int>(v.asInt()); }

std::string xy(int x, int y) {
  // With 32-bit ints the text is at most 27 characters long, so the buffer never cuts it.
  char buf[48];
  std::snprintf(buf, sizeof buf, "X:%d Y:%d", x, y);
  return buf;
}
}  // namespace

void MiniMapView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mapView.ui");
  v.set("TITLE_NAME", "地    图");
  // Buttons that share a handler are told apart by a parameter read from the tapped widget:
  // teleport for the first three, item_type for the two stones.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"npcBtn", bind(&MiniMapView::onTeleportButton)},
                                            {"huishou", bind(&MiniMapView::onTeleportButton)},
                                            {"hecheng", bind(&MiniMapView::onTeleportButton)},
                                            {"btn_turnpost", bind(&MiniMapView::onTurnPost)},
                                            {"chuansong", bind(&MiniMapView::onStone)},
                                            {"suiji", bind(&MiniMapView::onStone)}});
}

void MiniMapView::ctor(const ViewOptions&) {
  // The map id is taken once here, and the rows, picture and sizes below all belong to that map.
  mapId_ = static_cast<int>(MainPlayData::instance().mapId);
  const Value scene = ConfigManager::getScene(Value(int64_t(mapId_)));
  const std::string mapdoc = scene.get("mapdoc").toText();
  picture_ = "ui/map/" + mapdoc + ".jpg";
  if (qv::Widget* bg = panel()) {
    panelW_ = bg->getWidth();
    panelH_ = bg->getHeight();
  }
  // Missing sizes are tolerated further on: MiniMapLayout::fit uses 1 for a tile size that is not
  // positive, and a map without cells gives a layout that is not valid, on which taps do nothing.
  if (!mapdoc.empty()) {
    const Value config = ResManager::getMapConfigData(Value(mapdoc)).first;
    cellsW_ = asInt(config.get("mapWidth"));
    cellsH_ = asInt(config.get("mapHeight"));
    tileW_ = config.get("tileWidth").asNumber();
    tileH_ = config.get("tileHeight").asNumber();
  }
  npcs_ = ConfigManager::getMapNpc(Value(int64_t(mapId_)));
  if (qv::Widget* name = widget("mapName")) name->setText(scene.get("name").toText());
}

// The map's picture is large and seldom shown again soon: the cache lets it go.
void MiniMapView::dtor() {
  if (!picture_.empty()) engine::TextureCache::getInstance()->removeTextureForKey(picture_);
}

void MiniMapView::addAllGlobalEventHandler() {
  // The values sent with these events are ignored; the handlers read the present state anew.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) { refreshStones(); });
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) { drawBosses(); });
  addGlobalEventHandler(core::Event::MainPlayerMove, [this](const Value&) { updateMyPos(); });
}

void MiniMapView::active(const ViewArgs& args) {
  BaseView::active(args);
  refreshStones();
  // For a panel of 600 by 400 and a map of 100 by 50 cells of 64 by 32 pixels, the map is 6400 by
  // 1600. Its ratio of 4 is above kWideRatio, so the area is 600 by 150 and starts at (0, 125).
  layout_ = MiniMapLayout::fit(panelW_, panelH_, mapId_, cellsW_, cellsH_, tileW_, tileH_);
  if (qv::Widget* area = widget("mapSpr")) {
    const core::Point o = layout_.areaOrigin();
    area->setSize(static_cast<float>(layout_.areaW), static_cast<float>(layout_.areaH));
    // The position given is the area's centre, hence half its size on top of the origin: (300,
    // 200) for an area of 600 by 150 at (0, 125).
    area->setPosition(static_cast<float>(o.x + layout_.areaW / 2), static_cast<float>(o.y + layout_.areaH / 2));
  }
  if (qv::Widget* bg = panel()) {
    bg->setPicture(picture_);
    bg->setTouchEnabled(true);
    bindEvent(bg, "Clicked", bind(&MiniMapView::onTapPanel));
  }
  if (qv::Widget* close = widget("closeBtn")) bindEvent(close, "Clicked", bind(&MiniMapView::onClose));
  drawNpcs();
  drawExits();
  drawBosses();
  // Runs after the NPCs, exits and bosses are drawn, because it works on the name labels that
  // stand by then. Monsters and mines get no label and can follow.
  spreadLabels();
  drawMonsters();
  updateMyPos();
  drawMines();
  enableUpdate(true);
}

void MiniMapView::deactive() {
  // Updates stop before the path is cleared, as the next one would draw it again.
  enableUpdate(false);
  clearPath();
}

void MiniMapView::clearPath() {
  // The pointers must not outlive the destroyed widgets, so the map is emptied at once. With
  // pathShown_ false, drawPath draws the marks anew even for an unchanged walk.
  for (auto& [index, marker] : pathMarkers_) marker->destroy();
  pathMarkers_.clear();
  shownPath_.clear();
  pathShown_ = false;
}

// Every second point of the walk from the one walked to now, the last two
// as its goal; a new walk redraws them, a step on takes the passed one away,
// and the marks left stay once the walk ends.
void MiniMapView::drawPath() {
  const auto& source = MiniMapController::scene().mainPlayerPath;
  const std::optional<MiniMapController::Scene::Walk> walk = source ? source() : std::nullopt;
  // Kept before lastPathIndex_ is overwritten, since the mark to take away is that of the point
  // just passed.
  const size_t previous = lastPathIndex_;
  if (!walk || walk->points.empty()) return;
  lastPathIndex_ = walk->index;
  if (!pathShown_ || walk->points != shownPath_) {
    clearPath();
    const size_t n = walk->points.size();
    // With 7 points and index 1 the marks stand at points 1, 3 and 5, and 5 gets the goal picture
    // because 5 + 2 reaches 7.
    for (size_t i = walk->index; i < n; i += 2) {
      const core::GridPos c = layout_.cellOfPixel(walk->points[i].x, walk->points[i].y);
      const bool goal = i + 2 >= n;
      if (qv::Widget* m = addMarker("path" + std::to_string(i),
                                    goal ? "ui/other/minimap_tpos.png" : "ui/other/minimap_path.png", c.x, c.y))
        pathMarkers_[i] = m;
    }
    shownPath_ = walk->points;
    pathShown_ = true;
    return;
  }
  if (walk->index == previous) return;
  // Marks are keyed by point index and stand on every second point. After the example of points 1,
  // 3 and 5, going from 1 to 2 removes a mark, while going from 2 to 3 finds none and changes
  // nothing.
  if (auto it = pathMarkers_.find(previous); it != pathMarkers_.end()) {
    it->second->destroy();
    pathMarkers_.erase(it);
  }
}

// Returns the panel's marker of that name, made on the first call and afterwards only given its
// picture, touch state and place again. Names must therefore be unique on the panel: two things
// under one name would share a widget. The result is null without a panel.
qv::Widget* MiniMapView::addMarker(const std::string& name, const std::string& picture, int gx, int gy, bool touch) {
  qv::Widget* bg = panel();
  if (!bg) return nullptr;
  qv::Widget* marker = bg->getChildByName(name) ? static_cast<qv::Widget*>(bg->getChildByName(name)) : nullptr;
  if (!marker) {
    // The kind of widget is settled here, at creation; a later call under the same name does not
    // turn a picture into a button.
    marker = touch ? static_cast<qv::Widget*>(qv::Button::create(name)) : qv::Picturebox::create(name);
    marker->setSize(16, 16);
    marker->setOrder(kMarkerOrder);
    bg->addChildWidget(marker);
  }
  marker->setPicture(picture);
  marker->setTouchEnabled(touch);
  const core::Point p = CalculationPos(gx, gy);
  marker->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
  return marker;
}

void MiniMapView::addMarkerLabel(qv::Widget* marker, const std::string& name, const std::string& text,
                                 const qv::ColourValue& colour, float y, int fontSize) {
  if (!marker) return;
  auto* label = dynamic_cast<qv::Widget*>(marker->getChildByName(name));
  if (!label) {
    label = qv::Label::create(name);
    label->setSize(160, 20);
    // The label is ten times as wide as its marker, so it must not catch taps meant for what lies
    // beneath it.
    label->setTouchEnabled(false);
    marker->addChildWidget(label);
  }
  label->setFontSize(fontSize);
  // 8 is the middle of the 16 pixel wide marker.
  label->setPosition(8, y);
  label->setText(text);
  label->setTextColour(colour);
}

// Names of markers that stand close together would print over one another:
// a name that meets one placed before it goes below its marker, and is left
// out when it meets one there too (the marker stays, and tapping it still works).
// A name of a marker near the map's edge is moved in along its line, so that
// it reads within the map.
void MiniMapView::spreadLabels() {
  qv::Widget* bg = panel();
  if (!bg) return;
  std::vector<engine::Rect> placed;
  // Labels belong to different markers, so their places can only be compared in world coordinates.
  const engine::Vec2 low = bg->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 high = bg->convertToWorldSpace(engine::Vec2(bg->getSize().width, bg->getSize().height));
  // The label's x in its marker that keeps a text of width w within the map.
  auto insideX = [&](qv::Widget* marker, float w) {
    const float cx = marker->convertToWorldSpace(engine::Vec2(8, 0)).x;
    float shift = 0;
    // A text wider than the map stays centred, as no shift would bring both ends inside.
    // Otherwise, on a map from 0 to 600, a text 80 wide centred at 20 would start at -20; the
    // shift is 20 and the label's x becomes 28.
    if (high.x - low.x >= w) {
      if (cx - w / 2 < low.x) shift = low.x - (cx - w / 2);
      if (cx + w / 2 > high.x) shift = high.x - (cx + w / 2);
    }
    return 8 + shift;
  };
  auto rectAt = [&](qv::Widget* marker, qv::Widget* label, float y) {
    // The estimated width of the text is used, not the label's fixed 160, which would make short
    // names collide that do not touch.
    const float w = qv::estimateTextWidth(label->getText(), label->getFontSize());
    const float h = static_cast<float>(label->getFontSize()) * 1.25f;
    const engine::Vec2 c = marker->convertToWorldSpace(engine::Vec2(insideX(marker, w), y));
    return engine::Rect(c.x - w / 2, c.y - h / 2, w, h);
  };
  for (qv::Widget* marker : bg->getChildWidgets()) {
    auto* label = dynamic_cast<qv::Widget*>(marker->getChildByName("name"));
    if (!label || label->getText().empty()) continue;
    // A label hidden by an earlier run gets a new chance.
    label->setVisible(true);
    label->setPositionX(insideX(marker, qv::estimateTextWidth(label->getText(), label->getFontSize())));
    // The level line is moved sideways like the name but takes no part in the overlap test.
    if (auto* level = dynamic_cast<qv::Widget*>(marker->getChildByName("level")); level && !level->getText().empty())
      level->setPositionX(insideX(marker, qv::estimateTextWidth(level->getText(), level->getFontSize())));
    bool put = false;
    for (float y : {24.0f, -10.0f}) {
      const engine::Rect r = rectAt(marker, label, y);
      const bool clear = std::none_of(placed.begin(), placed.end(), [&](const engine::Rect& o) { return o.intersectsRect(r); });
      if (!clear) continue;
      label->setPositionY(y);
      // Names that found a place are remembered; a hidden one takes no room from those after it.
      placed.push_back(r);
      put = true;
      break;
    }
    if (!put) label->setVisible(false);
  }
}

void MiniMapView::drawNpcs() {
  if (!npcs_.isTable()) return;
  for (const core::Key& id : npcs_.asTable()->sortedKeys()) {
    const Value row = npcs_.asTable()->get(id);
    const int gx = asInt(row.get("posx")), gy = asInt(row.get("posy"));
    // The table's key is the NPC's id when it is a number, otherwise the row's own id field
    // counts.
    const int64_t npcId = id.isInt() ? id.asInt() : row.get("id").asInt();
    qv::Widget* m = addMarker("npc" + std::to_string(npcId), "ui/other/minimap_npc.png", gx, gy, true);
    if (!m) continue;
    m->setIntParam("npcId", npcId);
    // The town's NPCs stand close together: their names in a smaller hand keep apart.
    addMarkerLabel(m, "name", row.get("name_in_map").toText(), core::Color::GREEN, 24, 12);
    const int map = row.get("map_id").isNil() ? mapId_ : asInt(row.get("map_id"));
    // The handler keeps plain numbers and looks the controller up at the tap, so it relies on
    // neither the config row nor a controller found earlier.
    bindEvent(m, "Clicked", [map, npcId, gx, gy](BaseView&, const qv::EventArgs&) {
      if (MiniMapController* c = MiniMapController::instance()) c->walkToNpc(map, npcId, gx, gy);
    });
  }
}

void MiniMapView::drawExits() {
  struct Exit {
    int x, y;
    std::string name;
  };
  // Exits come from two tables and are gathered first, so that one running number gives them all
  // distinct marker names.
  std::vector<Exit> exits;
  for (const Value& row : rowsOf(ConfigManager::getMapExit(Value(int64_t(mapId_)))))
    exits.push_back({asInt(row.get("posx")), asInt(row.get("posy")), row.get("name").toText()});
  // Map 200's teleport arrays show once its statue is down (its fourth value positive).
  const Value state = fubenController::getActivityData(mapId_);
  const bool statueStands = mapId_ == 200 && !(state.get("InitValues").get(core::Key(int64_t(4))).asNumber() > 0);
  if (!statueStands) {
    // A map's generators run from serial 001 without a gap: the first missing one ends them.
    for (int i = 1; i <= 1000; ++i) {
      // The key is the map id times 1000 plus the serial: map 200 starts at 200001. A generator of
      // another type is passed over without ending the search.
      const Value gen = ConfigManager::getConfig("InteractiveGeneratorData", Value(int64_t(mapId_) * 1000 + i));
      if (gen.isNil()) break;
      const Value type = ConfigManager::getConfig("InteractiveTypeData", gen.get("interactive_type"));
      if (type.get("type").asInt() == 4)
        exits.push_back({asInt(gen.get("bound_x")), asInt(gen.get("bound_y")), type.get("name").toText()});
    }
  }
  int i = 0;
  for (const Exit& e : exits) {
    qv::Widget* m = addMarker("exit" + std::to_string(++i), "ui/other/minimap_cs.png", e.x, e.y);
    addMarkerLabel(m, "name", e.name, kExitColour, 24);
  }
}

std::vector<MiniMapView::Boss> MiniMapView::holidayBosses(const Value& row, int64_t step, int64_t day) {
  std::vector<Boss> out;
  const Value list = row.get("req").get(core::Key(step)).get(core::Key(day));
  if (!list.isTable()) return out;
  // The list is keyed from 1. Entries with type 0 or without a monster row are left out, so the
  // result can be shorter than the list.
  for (size_t i = 1; i <= list.size(); ++i) {
    const Value entry = list.get(static_cast<int64_t>(i));
    const int64_t type = entry.get("monster_type").asInt();
    if (type == 0) continue;
    const Value monster = ConfigManager::getConfig("MonsterTypeData", Value(type));
    if (!monster.isTable()) continue;
    out.push_back({type, asInt(entry.get("px")), asInt(entry.get("py")), monster.get("name").toText()});
  }
  return out;
}

void MiniMapView::drawBosses() {
  std::vector<Boss> bosses;
  for (const Value& row : rowsOf(ConfigManager::getMiniMapBoss(Value(int64_t(mapId_)))))
    bosses.push_back({row.get("monsterId").asInt(), asInt(row.get("x")), asInt(row.get("y")), row.get("name").toText()});
  // On this map a boss is listed only if the player meets the conditions of its row: the level,
  // the stage unless that is 0, and then the privilege or the investment. The investment is looked
  // at only when no privilege is asked for.
  if (mapId_ == 410) {
    MainPlayData& me = MainPlayData::instance();
    std::vector<Boss> kept;
    for (const Boss& b : bosses) {
      const Value req = ConfigManager::getConfig("PersonalBossData", Value(b.monsterId));
      if (me.getAllLevel() < req.get("req_level").asInt()) continue;
      const int64_t stage = req.get("req_stage").asInt();
      if (stage != 0 && stage != ConfigManager::getZSBossStage()) continue;
      const int64_t privilege = req.get("req_privilege").asInt(), invest = req.get("req_invest").asInt();
      if (privilege > 0) {
        // The requirement's number is the key into the module's data, and a value above 0 there
        // fulfils it.
        if (me.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_CHARGE_TYPE_2).get(core::Key(privilege)).asNumber() <= 0) continue;
      } else if (invest > 0) {
        if (me.getModuleData(GameConsts::MODULE_TYPE::MDOULE_TYPE_CHARGE_TYPE_INVEST).get(core::Key(invest)).asNumber() <= 0) continue;
      }
      kept.push_back(b);
    }
    bosses = std::move(kept);
  }
  // The holiday map shows the bosses of the running holiday's boss module.
  if (mapId_ == kHolidayBossMap) {
    const int64_t module = FestivalConst::MODULE_TYPE_BOSS;
    const Value row = FestivalController::get_module_cfg(module);
    // When no config row comes back, the bosses read from the map's own table stay.
    if (row.isTable()) {
      const int64_t type = FestivalController::get_module_actType(module);
      bosses = holidayBosses(row, FestivalController::get_festival_step(module), FestivalController::get_open_day(type));
    }
  }
  int i = 0;
  for (const Boss& b : bosses) {
    const Value monster = ConfigManager::getMonster(Value(b.monsterId));
    // Markers are numbered by place in the list and not by monster id, so two bosses of one kind
    // keep a marker each.
    qv::Widget* m = addMarker("boss" + std::to_string(++i), "ui/other/minimap_boss.png", b.x, b.y);
    if (!m) continue;
    const bool isBoss = monster.get("type").asInt() == BattleConsts::MONSTER_TYPE_BOSS;
    const bool down = isBoss && bossController::getCanNotKillBossById(b.monsterId) > 0;
    // Grey goes before the colour of the type, so a boss that cannot be fought now is grey
    // whatever its type.
    const qv::ColourValue colour =
        down ? core::Color::GRAY : (monster.get("type").asInt() == 1 ? core::Color::PURPLE : core::Color::RED);
    const int64_t level = monster.get("level").asInt();
    addMarkerLabel(m, "name", b.name, colour, 24);
    // An empty text is set for level 0 instead of skipping the label, because a reused marker may
    // still show the level of an earlier boss.
    addMarkerLabel(m, "level", level == 0 ? "" : std::to_string(level) + "级", colour, -14);
    m->setEnabled(!down);
  }
}

void MiniMapView::drawMonsters() {
  SceneModel* model = SceneModel::current();
  if (!model) return;
  // Covers the monsters already in the scene when the page is shown; later changes arrive one by
  // one through MiniMapController.
  for (const auto& [id, vo] : model->getAllMonsters())
    if (vo) updataMonster(*vo);
}

// The dot stands on the cell the server last put the monster on: a walk
// step reports itself when it starts, before the drawn figure has moved.
void MiniMapView::updataMonster(const MonsterVo& monster) {
  const core::Point p = monster.getServerPosition();
  // Pixels count upwards from the bottom, cells downwards from the top. With 50 rows of 32 pixels,
  // y = 40 lies in the second row from below, which is cell row 48.
  const core::GridPos c = layout_.cellOfPixel(p.x, p.y);
  // The entry may be null when there is no panel, which is why removeMonster tests it. A monster
  // reported again keeps its one marker, as the name holds its id.
  monsters_[monster.getId()] = addMarker("monster" + std::to_string(monster.getId()), "ui/other/minimap_monster.png", c.x, c.y);
}

void MiniMapView::removeMonster(int64_t monsterId) {
  auto it = monsters_.find(monsterId);
  // A monster that never got a marker here is no error and is passed over.
  if (it == monsters_.end()) return;
  if (it->second) it->second->removeFromParent();
  monsters_.erase(it);
}

void MiniMapView::drawMines() {
  const Value spots = ConfigManager::getConfig("MinePosData", Value(int64_t(mapId_)));
  if (!spots.isTable()) return;
  const Value taken = fubenController::getActivityData(mapId_).get("InitValues");
  int i = 0;
  for (const Value& spot : rowsOf(spots)) {
    // Counted from 1 before use, because the same number is the spot's key in InitValues; an entry
    // there means the spot is taken.
    ++i;
    const bool isTaken = !taken.get(core::Key(int64_t(i))).isNil();
    addMarker("mine" + std::to_string(i), isTaken ? "ui/other/minimap_monster.png" : "ui/other/minimap_npc.png",
              asInt(spot.get("pos_x")), asInt(spot.get("pos_y")));
  }
}

void MiniMapView::onUpdate(double) {
  // Comes before the test for the player, so the path is handled even while there is no main
  // player.
  drawPath();
  SceneModel* model = SceneModel::current();
  auto me = model ? model->getMainPlayer() : nullptr;
  if (!me) return;
  const core::Point p = me->getPosition();
  const core::GridPos c = layout_.cellOfPixel(p.x, p.y);
  player_ = addMarker("player", "ui/other/minimap_p.png", c.x, c.y);
}

void MiniMapView::updateMyPos() {
  SceneModel* model = SceneModel::current();
  auto me = model ? model->getMainPlayer() : nullptr;
  if (!me || !model->getSceneInfo()) return;
  const core::Point p = me->getPosition();
  const core::GridPos c = model->getSceneInfo()->getGridByPixel(p.x, p.y);
  // The move event can come many times within one cell, and the text is written only when the cell
  // changes. posShown_ lets the first call through, when lastPos_ holds nothing shown yet.
  if (posShown_ && c == lastPos_) return;
  lastPos_ = c;
  posShown_ = true;
  if (qv::Widget* label = widget("mypos")) label->setText(xy(c.x, c.y));
}

void MiniMapView::refreshStones() {
  SceneModel* model = SceneModel::current();
  const SceneInfoVo* info = model ? model->getSceneInfo().get() : nullptr;
  // Without scene information neither kind of travel counts as barred.
  const bool noBack = info && info->noBack, noRand = info && info->noRand;
  BagController* bag = BagController::instance();
  const int64_t back = bag ? bag->getItemCount(kReturnStone) : 0, rand = bag ? bag->getItemCount(kRandomStone) : 0;
  qv::Widget* cs = widget("csItem");
  qv::Widget* sj = widget("suijiItem");
  if (cs) cs->setText("回城石(" + std::to_string(back) + ")");
  if (sj) sj->setText("随机石(" + std::to_string(rand) + ")");
  const bool backOn = !noBack && back > 0, randOn = !noRand && rand > 0;
  if (qv::Widget* b = widget("chuansong")) setWidgetEnabled(b, backOn);
  if (qv::Widget* b = widget("suiji")) setWidgetEnabled(b, randOn);
  // These two need no stone: only the map's ban on going back turns them off.
  for (const char* name : {"huishou", "hecheng"})
    if (qv::Widget* b = widget(name)) setWidgetEnabled(b, !noBack);
  if (cs) cs->setTextColour(backOn ? core::Color::WHITE : core::Color::GRAY);
  if (sj) sj->setTextColour(randOn && !noBack ? core::Color::WHITE : core::Color::GRAY);
}

void MiniMapView::tapPanelAt(double worldX, double worldY) {
  qv::Widget* area = widget("mapSpr");
  if (!area || !layout_.valid()) return;
  const engine::Vec2 local = area->convertToNodeSpace(engine::Vec2(static_cast<float>(worldX), static_cast<float>(worldY)));
  // On the layout of 600 by 150 for 6400 by 1600 pixels, a tap at (300, 75) is map pixel (3200,
  // 800), which is cell (50, 24). The controller is then given (52, 23).
  const core::GridPos c = layout_.tapToCell(local.x, local.y);
  if (MiniMapController* ctrl = MiniMapController::instance()) ctrl->onClickMiniMap(c.x + 2, c.y - 1);
}

void MiniMapView::onTapPanel(const qv::EventArgs& e) { tapPanelAt(e.position.x, e.position.y); }

void MiniMapView::onTeleportButton(const qv::EventArgs& e) {
  if (!e.sender) return;
  const auto& s = MiniMapController::scene();
  if (s.activityTeleport) s.activityTeleport(e.sender->getIntParam("teleport"), true);
  if (MiniMapController* c = MiniMapController::instance()) c->closeMapView();
}

void MiniMapView::onTurnPost(const qv::EventArgs&) {
  const auto& s = MiniMapController::scene();
  // Unlike the other teleport buttons this one passes false, so the instance check applies.
  if (s.activityTeleport) s.activityTeleport(3, false);
  if (MiniMapController* c = MiniMapController::instance()) c->closeMapView();
}

void MiniMapView::onStone(const qv::EventArgs& e) {
  if (!e.sender) return;
  // The window stays open; when the count changes, the ItemCountChange handler brings the stone
  // texts and buttons up to date.
  if (BagController* bag = BagController::instance()) bag->userItemById(e.sender->getIntParam("item_type"));
}

void MiniMapView::onClose(const qv::EventArgs&) { close(); }

}  // namespace game
