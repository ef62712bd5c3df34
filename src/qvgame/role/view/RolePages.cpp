#include "qvgame/role/view/RolePages.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/MessageGrowthData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.role.view.RoleView", RoleView);
CLIENT_REGISTER_VIEW("qvgame.role.view.role_zhuansheng", role_zhuansheng);
CLIENT_REGISTER_VIEW("qvgame.role.view.role_zizhi", role_zizhi);
CLIENT_REGISTER_UI("RoleView", {.filename = "qvgame.role.view.RoleView", .ctrl = "RoleController"});
CLIENT_REGISTER_UI("role_zhuansheng", {.filename = "qvgame.role.view.role_zhuansheng", .ctrl = "RoleController"});
CLIENT_REGISTER_UI("role_zizhi", {.filename = "qvgame.role.view.role_zizhi", .ctrl = "RoleController",
                                  .order = core::UI_ORDER_FRAME + 1});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
MainPlayData& me() { return MainPlayData::instance(); }
std::string num(int64_t v) { return std::to_string(v); }
std::string fill(const std::string& pattern, const std::vector<std::string>& texts) {
  return core::utility::fillPlaceholders(pattern, texts);
}
std::string attrName(int64_t key) {
  auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(key));
  return it == AttributeConsts::ATTR_DATA_LIST.end() ? "" : it->second;
}
}  // namespace

void RolePage::active(const ViewArgs& args) {
  BaseView::active(args);
  updateAll();
}

void RolePage::onShow() {
  BaseView::onShow();
  updateAll();
}

void RolePage::setText(const std::string& name, const std::string& text) {
  if (qv::Widget* w = widget(name)) w->setText(text);
}

// ---------------------------------------------------------------- the own sheet

void RoleView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // A combat-power change only redraws the header.
    drawHeader();
    if (e.get("key").asInt() != AttributeConsts::_ROLEATTRIB_COMBAT_POWER) drawAttributes();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_EQUIP_NORMAL) drawGear();
  });
  addGlobalEventHandler(core::Event::MainPlayerNameChange, [this](const Value&) { drawHeader(); });
}

void RoleView::updateAll() {
  drawHeader();
  drawAttributes();
  drawGear();
  bindEvent(widget("btn_zizhi"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("role_zizhi"); });
}

void RoleView::drawHeader() {
  const int64_t metem = me().getmetemLevel();
  setText("s_level", metem > 0 ? fill("%s转%s级", {num(metem), num(me().getLevel())}) : fill("%s级", {num(me().getLevel())}));
  setText("s_name", me().playerName.isString() ? me().playerName.asString() : "");
  setText("s_fight", "战力：" + num(me().getFight()));
}

void RoleView::drawAttributes() {
  auto* list = dynamic_cast<qv::ListView*>(widget("attrList"));
  RoleController* c = ctrl();
  if (!list || !c) return;
  qv::Widget* templ = list->getItemTemplate();
  list->removeAllItems();
  int row = 0;
  for (const AttributeConsts::KeyEntry& e : AttributeConsts::StaticAttrName) {
    if (!templ) break;
    const int64_t low = static_cast<int64_t>(c->getAttrValue(e.key).value_or(0));
    std::string value = num(low);
    if (e.isPair()) value += "-" + num(static_cast<int64_t>(c->getAttrValue(e.high).value_or(0)));
    qv::Widget* item = templ->clone("attr" + std::to_string(++row));
    item->setVisible(true);
    if (qv::Widget* n = item->getChild("name")) n->setText(e.name);
    if (qv::Widget* v = item->getChild("value")) v->setText(value);
    list->pushBackCustomItem(item);
  }
}

void RoleView::drawGear() {
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_EQUIP_NORMAL) : nullptr;
  for (int64_t grid = 1; grid <= 10; ++grid) {
    qv::Widget* cell = widget("equip_" + num(grid));
    if (!cell) continue;
    qv::Widget* icon = cell->getChild("icon");
    auto it = worn ? worn->find(grid) : BagModel::Grid::const_iterator();
    const bool held = worn && it != worn->end();
    if (icon) icon->setPicture(held ? ConfigManager::getItemIcon(it->second.get("item_type")) : "item_bg.png");
    bindEvent(cell, "Clicked", [grid](BaseView& v, const qv::EventArgs&) {
      static_cast<RoleView&>(v).onCellTap(grid, core::TimerManager::instance().getCurrentTime());
    });
  }
}

void RoleView::onCellTap(int64_t grid, double now) {
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_EQUIP_NORMAL) : nullptr;
  auto it = worn ? worn->find(grid) : BagModel::Grid::const_iterator();
  if (!worn || it == worn->end()) return;
  const bool second = grid == lastTapGrid_ && lastTapAt_ >= 0 && now - lastTapAt_ <= BagConst::CLICK_DELAY_TIME;
  lastTapGrid_ = second ? 0 : grid;
  lastTapAt_ = second ? -1 : now;
  if (!second) {
    TipController::ItemTip tip;
    tip.item_type = it->second.get("item_type").asInt();
    tip.itemData = it->second;
    tip.package_type = PT::PACKAGE_TYPE_EQUIP_NORMAL;
    tip.grid = grid;
    TipController::instance().showItemCommTips(tip);
    return;
  }
  if (bag->getBagShowItemData(1).size() >= static_cast<size_t>(bag->getClientCapacity())) {
    TipController::instance().showTip("请先清理背包");
    return;
  }
  bag->equipPutOff(it->second);
}

// ---------------------------------------------------------------- reincarnation

void role_zhuansheng::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const std::string key = attrName(e.get("key").asInt());
    if (key == "metemExp" || key == "metemLevel" || key == "exp") {
      if (key == "metemLevel" && e.get("value").asInt() != shownMetem_) {
        drawBlocks();
        TipController::instance().showEffect(79994);
      }
      drawBall();
      drawLines();
    } else if (key == "level" || key == "money" || key == "moneyBind") {
      drawLines();
    }
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    if (type == MT::MODULE_TYPE_MONSTER_TOWER || type == MT::MODULE_TYPE_SKY_GOD_TOWER || type == MT::MODULE_TYPE_MARKTAG)
      drawLines();
  });
}

void role_zhuansheng::updateAll() {
  drawBlocks();
  drawLines();
  drawBall();
  for (int line = 1; line <= 3; ++line) {
    if (qv::Widget* w = widget("line" + num(line)))
      bindEvent(w->getChild("act"), "Clicked",
                [line](BaseView& v, const qv::EventArgs&) { static_cast<role_zhuansheng&>(v).onLineClick(line); });
  }
  if (RoleController* c = ctrl(); c && c->isReachZsLevel()) c->setTempRedTag(RoleConsts::ZhuanShengSysId, true);
}

void role_zhuansheng::drawBlocks() {
  RoleController* c = ctrl();
  if (!c) return;
  const int64_t n = me().getmetemLevel();
  shownMetem_ = n;
  setText("s_curLevel", fill("当前转生等级：%s转", {num(n)}));
  const Value cur = c->getMentemlConfig(n);
  const Value next = c->getMentemlConfig(std::min(n + 1, RoleConsts::MaxMetemlLevel));
  const bool none = n == 0 || !cur.get("attribute_id").isNumber();
  const bool top = n >= RoleConsts::MaxMetemlLevel;
  ConfigManager::AttributeDestOptions zero;
  zero.noValue = Value(0);
  const int64_t curId = none ? next.get("attribute_id").asInt() : cur.get("attribute_id").asInt();
  setText("cur_attr", ConfigManager::getAttributeDest(curId, none ? zero : ConfigManager::AttributeDestOptions{}));
  setText("next_attr", ConfigManager::getAttributeDest(next.get("attribute_id").asInt(), top ? zero : ConfigManager::AttributeDestOptions{}));
  const int64_t now = none ? 0 : config::fightCapacity(curId);
  const int64_t gain = top ? 0 : config::fightCapacity(next.get("attribute_id").asInt());
  setText("s_fight", fill("战力：%s  ↑%s", {num(now), num(gain)}));
}

void role_zhuansheng::drawBall() {
  RoleController* c = ctrl();
  if (!c) return;
  const int64_t n = me().getmetemLevel();
  const bool top = n >= RoleConsts::MaxMetemlLevel;
  if (qv::Widget* mark = widget("s_max")) mark->setVisible(top);
  if (qv::Widget* t = widget("nextText")) t->setVisible(!top);
  auto* bar = dynamic_cast<qv::ProgressBar*>(widget("expBar"));
  if (top) {
    setText("expNum", "已满级");
    if (bar) {
      bar->setMaxValue(100);
      bar->setValue(100);
    }
    return;
  }
  const Value cur = c->getMentemlConfig(n), next = c->getMentemlConfig(n + 1);
  int64_t exp = me().attr("exp").asInt();
  if (exp <= 9999) exp = 0;
  const int64_t ball = ConfigManager::getLevelExp(next.get("req_user_level")).get("exp").asInt();
  if (bar) {
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(ball, 1)));
    bar->setValue(static_cast<double>(std::min(exp, ball)));
    bar->setBarPicture(me().getLevel() == next.get("req_user_level").asInt() && exp >= ball ? "expball_zs_2.png"
                                                                                            : "expball_zs_1.png");
  }
  setText("expNum", core::UIUtil::getFormatNum(static_cast<double>(exp)).toText());
  setText("nextText", fill("角色达到<font color = '#00ff00' >%s</font>转<font color = '#00ff00' >%s</font>级，可以转生到"
                           "<font color = '#00ff00' >%s</font>转<font color = '#00ff00' >%s</font>级",
                           {num(n == 0 ? 0 : cur.get("level").asInt()), next.get("req_user_level").toText(),
                            next.get("level").toText(), next.get("rollback_level").toText()}));
}

void role_zhuansheng::drawLines() {
  RoleController* c = ctrl();
  if (!c) return;
  shownLine_ = 0;
  for (int line = 1; line <= 3; ++line) {
    lineEntry_[line] = -1;
    if (qv::Widget* w = widget("line" + num(line))) w->setVisible(false);
  }
  if (me().getmetemLevel() >= RoleConsts::MaxMetemlLevel) return;
  const auto list = c->getTargetItemCfg();
  const bool acked = c->getModuleTagZS();
  for (size_t i = 0; i < list.size(); ++i) {
    const ZsRequirement& r = list[i];
    const int line = r.kind == 1 ? 1 : r.kind == 4 ? 3 : 2;
    qv::Widget* w = widget("line" + num(line));
    if (!w) continue;
    const std::string colour = r.reached() ? "#00ff00" : "#ff0000";
    qv::Widget* act = w->getChild("act");
    if (r.kind == 1) {
      if (qv::Widget* t = w->getChild("target")) t->setText(r.label);
      if (act) act->setText("前 往");
    } else if (r.kind == 4) {
      if (qv::Widget* t = w->getChild("target"))
        t->setText(fill(r.label, {fill("<font color='" + colour + "'>%s</font>", {num(r.need)})}));
      if (act) act->setText(r.reached() ? "转 生" : "获 取");
    } else {
      if (qv::Widget* n = w->getChild("name")) n->setText(r.label);
      if (qv::Widget* t = w->getChild("target"))
        t->setText(fill("<font color = '" + colour + "'>%s/%s</font>", {num(r.have), num(r.need)}));
      if (auto* bar = dynamic_cast<qv::ProgressBar*>(w->getChild("bar"))) {
        bar->setMaxValue(static_cast<double>(r.need));
        bar->setValue(static_cast<double>(std::min(r.have, r.need)));
      }
      if (act) act->setText(r.reached() ? "完 成" : "前 往");
    }
    lineEntry_[line] = static_cast<int>(i);
    if (shownLine_ != 0) continue;
    const bool tower = r.kind == 2 || r.kind == 3;
    const bool show = !r.reached() || r.kind == 4 || (tower && !acked);
    if (show) {
      shownLine_ = line;
      w->setVisible(true);
    }
  }
  // Every listed requirement met and acknowledged, and no coins asked: the
  // reincarnation itself is still to be asked for, on the coin line.
  if (shownLine_ == 0 && c->canMemteml()) {
    if (qv::Widget* w = widget("line3")) {
      if (qv::Widget* t = w->getChild("target")) t->setText("<font align = 'center'>转生条件已满足</font>");
      if (qv::Widget* act = w->getChild("act")) act->setText("转 生");
      w->setVisible(true);
      shownLine_ = 3;
      lineEntry_[3] = -2;
    }
  }
}

void role_zhuansheng::onLineClick(int line) {
  RoleController* c = ctrl();
  if (!c || line < 1 || line > 3) return;
  const auto list = c->getTargetItemCfg();
  const int at = lineEntry_[line];
  auto reincarnate = [c] {
    core::Network::instance().sendMsg("up_metempsychosis_level", {});
    c->setModuleTagZS(0);
  };
  if (at == -2) return reincarnate();
  if (at < 0 || static_cast<size_t>(at) >= list.size()) return;
  const ZsRequirement& r = list[static_cast<size_t>(at)];
  auto& transport = TransportUtil::instance();
  switch (r.kind) {
    case 1:
      if (transport.is_open_sys(2400, true)) {
        core::UI::instance().close("RoleBaseView");
        core::UI::instance().open("chengzhangbaodian");
      }
      return;
    case 2:
    case 3:
      if (r.reached()) {
        c->setModuleTagZS(1);
        drawLines();
      } else if (transport.activityTeleport) {
        transport.activityTeleport(r.kind == 2 ? 14 : 34);
      }
      return;
    default:
      if (r.reached()) reincarnate();
      else TipController::instance().showTipsGetItem(1);
  }
}

// ---------------------------------------------------------------- aptitude

void role_zizhi::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::RoleZiZhiCombatChange, [this](const Value&) { updateAll(); });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value&) { drawItems(); });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    if (attrName(e.get("key").asInt()) == "metemLevel") updateAll();
  });
}

void role_zizhi::updateAll() {
  RoleController* c = ctrl();
  if (!c) return;
  const auto [level, combat] = c->getZiZhiCombat();
  setText("s_level", fill("资质%s级", {num(level)}));
  setText("s_combat", "资质战力：" + num(combat));
  if (auto* list = dynamic_cast<qv::ListView*>(widget("attrList"))) {
    qv::Widget* templ = list->getItemTemplate();
    list->removeAllItems();
    int row = 0;
    if (combat > 0 && templ) {
      for (const auto& [name, value] : c->getAttrPorValue()) {
        qv::Widget* item = templ->clone("attr" + num(++row));
        item->setVisible(true);
        if (qv::Widget* n = item->getChild("name")) n->setText(name);
        if (qv::Widget* v = item->getChild("value")) v->setText(value);
        list->pushBackCustomItem(item);
      }
    }
  }
  // The cover grows across a level from the row of the level to the next one's.
  const Value rows = ConfigManager::getQualificationsData();
  const int64_t base = rows.get(level).get("combat").asInt();
  const int64_t span = rows.get(std::min<int64_t>(level + 1, 10)).get("combat").asInt() - base;
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_progress"))) {
    bar->setMaxValue(250);
    bar->setValue(span <= 0 ? 250 : 50 + 200.0 * static_cast<double>(combat - base) / static_cast<double>(span));
  }
  drawItems();
}

void role_zizhi::drawItems() {
  RoleController* c = ctrl();
  BagController* bag = BagController::instance();
  if (!c || !bag) return;
  for (int i = 1; i <= 3; ++i) {
    const int64_t item = RoleConsts::ZiZhiItems[i - 1];
    qv::Widget* row = widget("item_" + num(i));
    if (!row) continue;
    const int64_t held = bag->getItemCount(item);
    const int64_t uses = c->getZiZhiItemUseCnt(item);
    const int64_t limit = c->getNewQualificationCfgData(me().getmetemLevel(), item).get("use_num_limit").asInt();
    if (qv::Widget* n = row->getChild("name")) n->setText(ConfigManager::getItemData(Value(item)).get("name").toText());
    if (qv::Widget* icon = row->getChild("icon")) icon->setPicture(ConfigManager::getItemIcon(Value(item)));
    if (qv::Widget* n = row->getChild("count")) {
      n->setText("拥有：" + num(held));
      n->setTextColour(core::Color::parseStr(held > 0 ? "#00ff00" : "#ff0000"));
    }
    if (qv::Widget* t = row->getChild("useText")) {
      t->setText(fill("%d/%d", {num(uses), num(limit)}));
      t->setTextColour(core::Color::parseStr(uses >= limit ? "#ff0000" : "#00ff00"));
    }
    if (qv::Widget* b = row->getChild("useBtn")) {
      const bool can = held > 0 && uses < limit;
      b->setEnabled(can);
      b->setGrey(!can);
      bindEvent(b, "Clicked", [item](BaseView& v, const qv::EventArgs&) { static_cast<role_zizhi&>(v).onUse(item); });
    }
  }
}

void role_zizhi::onUse(int64_t itemType) {
  BagController* bag = BagController::instance();
  const auto ids = bag ? bag->getItemsById(itemType) : std::vector<int64_t>{};
  if (ids.empty()) {
    TipController::instance().showTip("材料不足");
    return;
  }
  core::Network::instance().sendMsg("use_item", {Value(ids.front()), Value(0), Value(0)});
}

}  // namespace game
