#include "qvgame/zhuangban/view/zhuangbanBaseView.h"

#include "config/MagicData.h"
#include "core/UIUtil.h"
#include "core/uiutil/Badges.h"

#include <algorithm>

#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.zhuangban.view.zhuangbanBaseView", zhuangbanBaseView);
CLIENT_REGISTER_VIEW("qvgame.zhuangban.view.zhuangbanView", zhuangbanView);
CLIENT_REGISTER_UI("zhuangbanBaseView", {.filename = "qvgame.zhuangban.view.zhuangbanBaseView",
                                         .ctrl = "zhuangbanController",
                                         .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("zhuangbanView", {.filename = "qvgame.zhuangban.view.zhuangbanView", .ctrl = "zhuangbanController"});

namespace {
constexpr int64_t kSelectEffect = 79994;
// The fashion items whose count redraws the page.
constexpr int64_t kFashionItems[] = {2010101, 2010102, 2010103, 2020101, 2030101};
std::optional<SkinRow> currentRow(int64_t skin) {
  const zhuangbanController* c = zhuangbanController::instance();
  const int64_t lv = c ? c->model().level(skin) : 0;
  return zhuangbanController::skinRow(skin, lv > 0 ? lv : 1);
}
}  // namespace

void zhuangbanBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "角    色");
  PageConfig rows(4);
  const char* labels[] = {"时\n装", "称\n号", "装\n扮", "套\n装"};
  const char* pages[] = {"zhuangbanView", "chengweiBaseView", "PlayerShowSetView", "PlayerSuitSetView"};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].tilte = labels[i];
    rows[i].uiName = pages[i];
  }
  rows[0].red_id = zhuangbanController::kRedDot;
  v.setTyped("PAGECONFIG", rows);
}

void zhuangbanBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  if (curSelcetIndex() <= 0) selectPage(1);
}

BaseView* zhuangbanBaseView::getCurPage() {
  auto it = pageUIs().find(curSelcetIndex());
  return it == pageUIs().end() ? nullptr : it->second.lock().get();
}

// --- the fashion page ---

void zhuangbanView::ctor(const ViewOptions&) {
  bindEvent(widget("btn_action"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<zhuangbanView&>(v).onAction(); });
  bindEvent(widget("btn_left"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<zhuangbanView&>(v).turnPage(-1); });
  bindEvent(widget("btn_right"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<zhuangbanView&>(v).turnPage(1); });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const core::Value& e) {
    const int64_t type = e.isTable() ? e.get("item_type").asInt() : e.asInt();
    if (std::find(std::begin(kFashionItems), std::end(kFashionItems), type) == std::end(kFashionItems)) return;
    updateSkillInfo();
  });
}

void zhuangbanView::active(const ViewArgs& args) {
  BaseView::active(args);
  skins_ = zhuangbanController::dressUpList();
  const zhuangbanController* c = zhuangbanController::instance();
  const auto jump = c ? c->getZhuangBanJumpIndex() : std::nullopt;
  selected_ = jump ? *jump : 1;
  auto* list = dynamic_cast<qv::ListView*>(widget("skinList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (templ) {
    list->removeAllItems();
    for (int p = 1; p <= static_cast<int>(skins_.size()); ++p) {
      qv::Widget* tile = templ->clone("tile" + std::to_string(p));
      tile->setVisible(true);
      list->pushBackCustomItem(tile);
      bindEvent(tile, "Clicked", [p](BaseView& v, const qv::EventArgs&) { static_cast<zhuangbanView&>(v).selectPosition(p); });
    }
  }
  // The selected tile stands last on its screen.
  page_ = selected_ > kTilesPerPage ? 0 : 0;
  if (list && selected_ > kTilesPerPage) list->jumpToIndex(selected_ - kTilesPerPage);
  page_ = (std::max(selected_ - kTilesPerPage, 0) + kTilesPerPage - 1) / kTilesPerPage;
  updateSkillInfo();
}

int zhuangbanView::lastPage() const {
  const int n = static_cast<int>(skins_.size());
  return n == 0 ? 0 : (n + kTilesPerPage - 1) / kTilesPerPage - 1;
}

int64_t zhuangbanView::skinAt(int position) const {
  return position >= 1 && position <= static_cast<int>(skins_.size()) ? skins_[position - 1] : 0;
}

void zhuangbanView::updateSkillInfo() {
  for (int p = 1; p <= static_cast<int>(skins_.size()); ++p) drawTile(p);
  drawSelected();
  drawTotal();
  drawArrows();
}

void zhuangbanView::drawTile(int position) {
  qv::Widget* tile = widget("tile" + std::to_string(position));
  const zhuangbanController* c = zhuangbanController::instance();
  const int64_t skin = skinAt(position);
  const auto row = currentRow(skin);
  if (!tile || !c || !row) return;
  const int64_t lv = c->model().level(skin);
  const bool worn = c->model().wornSkin(MainPlayData::instance().playerId, static_cast<int>(row->type)) == skin;
  if (qv::Widget* icon = tile->getChild("icon")) {
    icon->setPicture(ConfigManager::getItemIcon(core::Value(row->req_itemtype)));
    icon->setGrey(lv == 0 && !worn && BagController::countInBag(row->req_itemtype) <= 0);
  }
  if (qv::Widget* name = tile->getChild("name")) name->setText(ConfigManager::getItemName(core::Value(row->req_itemtype)));
  if (qv::Widget* level = tile->getChild("level")) level->setText(lv > 0 ? std::to_string(lv) + "级" : "");
  if (qv::Widget* state = tile->getChild("state"))
    state->setPicture(worn ? "zb_state1.png" : lv == 0 && BagController::countInBag(row->req_itemtype) > 0 ? "zb_state0.png" : "");
  if (qv::Widget* tag = tile->getChild("hh_tag")) tag->setVisible(worn);
  // Five stars on the icon, the first `level` of them lit (a skin not yet
  // activated counts as level 1).
  const int64_t lit = std::min<int64_t>(std::max<int64_t>(lv, 1), kStars);
  for (int n = 1; n <= kStars; ++n)
    if (qv::Widget* star = tile->getChild("star" + std::to_string(n)))
      star->setPicture(n <= lit ? "xinxin_b_1.png" : "xinxin_b_0.png");
  if (qv::Widget* mark = tile->getChild("select")) mark->setVisible(position == selected_);
  // The tile's badge while its skin can be activated or raised.
  if (c->checkZhungBanRedById(skin))
    core::UIUtil::instance().addRedDot(tile);
  else
    core::UIUtil::instance().removeRedDot(tile);
}

void zhuangbanView::selectPosition(int position) {
  if (!skinAt(position)) return;
  selected_ = position;
  for (int p = 1; p <= static_cast<int>(skins_.size()); ++p)
    if (qv::Widget* tile = widget("tile" + std::to_string(p)))
      if (qv::Widget* mark = tile->getChild("select")) mark->setVisible(p == selected_);
  drawSelected();
}

void zhuangbanView::drawSelected() {
  const zhuangbanController* c = zhuangbanController::instance();
  const int64_t skin = skinAt(selected_);
  const auto row = currentRow(skin);
  if (!c || !row) return;
  const std::string itemName = ConfigManager::getItemName(core::Value(row->req_itemtype));
  if (qv::Widget* t = widget("lab_title")) t->setText(itemName);
  const int64_t lv = c->model().level(skin);
  const bool worn = c->model().wornSkin(MainPlayData::instance().playerId, static_cast<int>(row->type)) == skin;
  // The cost names the item and its count ("%s*%s"): the activation takes
  // the first level's count, a level-up the next level's.
  std::string action = "激 活", cost = itemName + "*" + std::to_string(row->req_num);
  if (lv > 0) action = "幻 化", cost.clear();
  if (worn) action = "取 消", cost.clear();
  if (lv > 0 && BagController::countInBag(row->req_itemtype) > 0 && lv < SkinConsts::ZB_Max_Level) {
    action = "升 级";
    const auto next = zhuangbanController::skinRow(skin, lv + 1);
    cost = itemName + "*" + std::to_string(next ? next->req_num : row->req_num);
  }
  if (qv::Widget* b = widget("btn_action")) {
    b->setText(action);
    // The button pulses while the skin can be activated or raised.
    core::Badges::removeFlashEffect(b);
    if (c->checkZhungBanRedById(skin)) core::Badges::addFlashEffect(b);
  }
  // The fight power of the skin's attributes at its level.
  if (qv::Widget* fight = widget("fight"))
    core::UIUtil::instance().updateFight(fight, {row->attribute_id}, fight->getWidth() / 2, fight->getHeight() / 2, true);
  // The skill the skin grants, if any.
  if (qv::Widget* box = widget("skill")) {
    const core::Value magic = row->magic_type > 0 && !ConfigManager::getMagic(row->magic_type).isNil()
                            ? ConfigManager::getSkillData(row->magic_type, std::max<int64_t>(1, row->magic_level))
                            : core::Value();
    box->setVisible(magic.isTable());
    // A skin without a skill says so in the box's place.
    if (qv::Widget* note = widget("skillNote")) note->setVisible(!magic.isTable());
    if (magic.isTable())
      box->setText("【" + core::UIUtil::escapeMarkup(magic.get("name").toText()) + "】<font color='#b1a685'>" +
                   core::UIUtil::escapeMarkup(magic.get("desc").toText()) + "</font>");
  }
  if (qv::Widget* l = widget("lab_cost")) {
    l->setText(cost);
    l->setVisible(!cost.empty());
  }
  // The skin's attributes in two columns, the names and their values.
  const auto entries = ConfigManager::getTheAttrFormatTableByKeys({row->attribute_id});
  ConfigManager::AttrLineOptions namesOnly, valuesOnly;
  namesOnly.noValue = core::Value("");
  valuesOnly.noName = "";
  const auto names = ConfigManager::formatTheAttrTabToStrTab(entries, namesOnly);
  const auto values = ConfigManager::formatTheAttrTabToStrTab(entries, valuesOnly);
  for (size_t i = 1; i <= kAttrLines; ++i) {
    if (qv::Widget* a = widget("attrName" + std::to_string(i))) a->setText(i <= names.size() ? names[i - 1] : "");
    if (qv::Widget* a = widget("attr" + std::to_string(i)))
      a->setText(i <= values.size() ? "<font align='center'>" + values[i - 1] + "</font>" : "");
  }
  // The preview wears the selected skin in its slot.
  qv::Widget* preview = widget("preview");
  SceneController* scene = SceneController::instance();
  auto me = scene ? scene->getMainPlayerVo() : nullptr;
  if (!preview || !me) return;
  int64_t weapon = me->getWeaponModelId(), body = me->getBodyModelId(), wing = me->getWingModelId();
  if (const auto first = zhuangbanController::skinRow(skin, 1)) {
    if (first->type == 1) weapon = first->look;
    if (first->type == 2) body = first->look + MainPlayData::instance().sex;
    if (first->type == 3) wing = first->look;
  }
  if (wing < 30000) wing = 0;
  preview->removeAllChildren();
  core::EffectShows::addRoleShow(preview, body, weapon, wing);
}

void zhuangbanView::drawTotal() {
  const zhuangbanController* c = zhuangbanController::instance();
  if (!c) return;
  std::vector<int64_t> ids;
  for (const auto& [skin, lv] : c->model().getSkillInfo())
    if (const auto row = zhuangbanController::skinRow(skin, lv)) ids.push_back(row->attribute_id);
  const auto lines = ids.empty() ? std::vector<std::string>{}
                                 : ConfigManager::formatTheAttrTabToStrTab(ConfigManager::getTheAttrFormatTableByKeys(ids));
  // The sum of every activated skin's attributes, a line each below the caption.
  for (size_t i = 1; i <= kAttrLines; ++i)
    if (qv::Widget* t = widget("total" + std::to_string(i))) t->setText(i <= lines.size() ? lines[i - 1] : "");
}

void zhuangbanView::drawArrows() {
  for (const auto& [name, on] : {std::pair<const char*, bool>{"btn_left", page_ > 0}, {"btn_right", page_ < lastPage()}})
    if (qv::Widget* b = widget(name)) {
      b->setEnabled(on);
      b->setGrey(!on);
    }
}

void zhuangbanView::turnPage(int step) {
  page_ = std::clamp(page_ + step, 0, lastPage());
  if (auto* list = dynamic_cast<qv::ListView*>(widget("skinList"))) list->scrollToIndex(page_ * kTilesPerPage, 0.2f);
  drawArrows();
}

void zhuangbanView::onAction() {
  const zhuangbanController* c = zhuangbanController::instance();
  const int64_t skin = skinAt(selected_);
  const auto row = currentRow(skin);
  if (!c || !row) return;
  const int64_t lv = c->model().level(skin);
  const bool worn = c->model().wornSkin(MainPlayData::instance().playerId, static_cast<int>(row->type)) == skin;
  if (lv > 0 && BagController::countInBag(row->req_itemtype) > 0 && lv < SkinConsts::ZB_Max_Level) {
    zhuangbanController::send_uplevel_skin(skin);
    zhuangbanController::send_wear_skill(skin, true);
  } else if (worn) {
    zhuangbanController::send_wear_skill(skin, false);
  } else if (lv > 0) {
    zhuangbanController::send_wear_skill(skin, true);
    TipController::instance().showEffect(kSelectEffect, 0, 0);
  } else if (BagController::countInBag(row->req_itemtype) <= 0) {
    TipController::instance().showTip("材料不足");
  } else {
    zhuangbanController::send_active_skill(skin);
    TipController::instance().showEffect(kSelectEffect, 0, 0);
  }
}

}  // namespace game
