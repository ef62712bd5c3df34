/*
 * Builds the pet window with its four tabs, the pet's own page, and the popup shown when the pet
 * reaches a new tier. The page copies the controller's pet record and the config tables into
 * widgets, while its buttons send requests through the controller; updateInfo then redraws from
 * the record. Two pieces of page state need care: the flag for a first activation still to be
 * sent, and the tier being browsed, which may differ from the pet's own tier. The popup stops the
 * quest route when constructed and restarts it when deactivated, so those two steps must stay
 * paired.
 */
#include "qvgame/pet/view/PetViews.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/AwardFormats.h"
#include "core/RedDot/RedDotManager.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/utils/Utility.h"
#include "platform/qv/Widgets.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/pet/model/constData/PetConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.pet.view.petBaseView", petBaseView);
CLIENT_REGISTER_VIEW("qvgame.pet.view.PetView", PetView);
CLIENT_REGISTER_VIEW("qvgame.pet.view.petUpView", petUpView);
CLIENT_REGISTER_UI("petBaseView", {.filename = "qvgame.pet.view.petBaseView", .ctrl = "PetController",
                                   .order = core::UI_ORDER_FRAME, .sys_id = 300});
// The registered name must equal the uiName given in petBaseView's PAGECONFIG, since the tab
// refers to its page by that string.
CLIENT_REGISTER_UI("PetView", {.filename = "qvgame.pet.view.PetView", .ctrl = "PetController"});
CLIENT_REGISTER_UI("petUpView", {.filename = "qvgame.pet.view.petUpView", .ctrl = "PetController",
                                 .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
// Green marks a price the player can pay, red one they cannot.
std::string coloured(const std::string& text, bool ok) {
  return "<font color='" + std::string(ok ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}
// The value text of a set's key (a percentage as its percent text), "0" when
// there is no set: before the pet's first level every label reads 0.
std::string attrValue(int64_t setId, const char* key) {
  // An id of 0 or less skips the lookup and leaves a nil value, so "no set" and "set not found"
  // both end in the "0" below.
  const Value set = setId > 0 ? ConfigManager::getAttributeData(setId) : Value();
  if (!set.isTable()) return "0";
  // A key absent from the set counts as 0 but still passes through the percent formatting.
  return ConfigManager::dealTheAttrPercent(key, set.get(key).asNumber(0));
}
// Keys and names are paired by index, and updateInfo walks five of each. A new attribute needs an
// entry in both arrays, a higher loop bound and another pet_attr widget.
const char* const kPetKeys[] = {"max_hp", "def_min", "hp_recover", "damage_derate_percent", "holy_atk"};
const char* const kPetNames[] = {"生命", "物理防御", "生命恢复", "伤害减免", "神圣攻击"};
}  // namespace

// ---------------------------------------------------------------- window

void petBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "宠 物");
  // Four rows, matching the upper limit that active puts on the page number; change both together.
  PageConfig rows(4);
  rows[0].tilte = "宠\n物";
  rows[0].uiName = "PetView";
  rows[0].red_dot = 57;
  rows[1].tilte = "兽\n魂";
  rows[1].uiName = "yinhunView";
  rows[1].sys_id = 302;
  rows[2].tilte = "幻\n化";
  rows[2].uiName = "petView_hh";
  rows[2].sys_id = 303;
  rows[2].hideNoOpen = true;
  rows[2].red_dot = 4000;
  rows[3].tilte = "兽\n灵";
  rows[3].uiName = "ShouLingView";
  rows[3].sys_id = 304;
  rows[3].red_dot = 4100;
  // A function rather than a value, so the condition is worked out when it is asked for and not
  // when the class values are declared.
  rows[3].secondCheck = [] { return PetController::checkSLOpen(); };
  v.setTyped("PAGECONFIG", rows);
}

void petBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  // The optional first argument is a page number counted from 1; with no argument, or one that is
  // not a number, the first tab opens.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  // Numbers out of range go to the nearest tab: 0 opens page 1 and 9 opens page 4.
  selectPage(std::clamp(page, 1, 4));
}

// ---------------------------------------------------------------- pet page

void PetView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/petView.ui");
  ViewBindings b = {
      {"pet_war", bind(&PetView::onWar)},   {"pet_att", bind(&PetView::onAtt)},
      {"pet_floor", bind(&PetView::onFloor)}, {"pet_up", bind(&PetView::onUp)},
      {"pet_left", bind(&PetView::onLeft)}, {"pet_right", bind(&PetView::onRight)},
      {"pet_act", bind(&PetView::onActivate)},
  };
  for (int i = 1; i <= 3; ++i)
    b.push_back({"pet_skill" + std::to_string(i), [i](BaseView& view, const qv::EventArgs&) {
                   // The index is captured by value, so each of the three bindings keeps its own
                   // number. The cast relies on these bindings being declared for PetView alone.
                   static_cast<PetView&>(view).onSkill(i);
                 }});
  v.setTyped("EVENT_BINDINGS", b);
}

void PetView::active(const ViewArgs& args) {
  BaseView::active(args);
  // A new player's pet waits for its first activation on this page.
  needActive_ = !NoviceController::hasGuide(PetConst::kPetGuide) && petLevel() == 0;
  showGuide();
  // The three passive icons take red dots 53, 54 and 55.
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* w = widget("pet_skill" + std::to_string(i))) core::NodeBindRedDot(52 + i, w);
  updateBtn();
  updateInfo();
}

// The page's last chance to send the first activation the player left without.
void PetView::deactive() {
  // The flag is cleared before the request goes out, so the activation is not sent again from here
  // or from onActivate.
  if (needActive_) {
    needActive_ = false;
    if (PetController* c = ctrl()) c->requestFirstActivation();
  }
  BaseView::deactive();
}

// Without a controller the level reads as 0, the same as a pet not yet activated.
int64_t PetView::petLevel() const {
  const PetController* c = ctrl();
  return c ? c->getPetInfo().level : 0;
}

// The guide layer and the upgrade button are opposites: while the first activation is waiting, the
// layer shows and upgrading is disabled.
void PetView::showGuide() {
  if (qv::Widget* layer = widget("pet_guide")) layer->setVisible(needActive_);
  if (qv::Widget* up = widget("pet_up")) setWidgetEnabled(up, !needActive_);
}

void PetView::onActivate(const qv::EventArgs&) {
  // A click after the activation was sent, or after a record with a level arrived, does nothing.
  if (!needActive_) return;
  needActive_ = false;
  if (PetController* c = ctrl()) c->requestFirstActivation();
  showGuide();
  NoviceController::clickByHand(2);
}

void PetView::addAllGlobalEventHandler() {
  // Player data affects this page through the money in the cost line, so that line alone is
  // redrawn; a full updateInfo would also throw away the tier being browsed.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value&) { updateCost(); });
}

void PetView::updateBtn() {
  PetController* c = ctrl();
  if (!c) return;
  // With the pet at rest both mode buttons are disabled and neither selection mark shows, whatever
  // mode is stored.
  const bool out = c->isAcitive();
  for (const char* name : {"pet_att", "pet_floor"})
    if (qv::Widget* w = widget(name)) setWidgetEnabled(w, out);
  if (qv::Widget* s = widget("pet_att_sel")) s->setVisible(out && c->getAttMode() == 0);
  if (qv::Widget* s = widget("pet_floor_sel")) s->setVisible(out && c->getAttMode() == 1);
  if (qv::Widget* w = widget("pet_war")) {
    w->setText("");
    w->setPicture(out ? "btn_pet_2.png" : "btn_pet_4.png");
    // A pet at rest invites its calling out.
    core::Badges::removeFlashEffect(w);
    // The old effect is removed first so that repeated refreshes do not stack effects. A pet at
    // level 0 gets none, as it has still to be activated.
    if (!out && c->getPetInfo().level > 0) core::Badges::addFlashEffect(w, 0.9f, 0.9f, 0, 0, "select_a2.png");
  }
}

void PetView::updateCost() {
  PetController* c = ctrl();
  qv::Widget* cost = widget("pet_cost");
  if (!c || !cost) return;
  // The price is read from the row of the next level, not the current one.
  const Value next = ConfigManager::getConfig("PetTypeData", Value(PetConst::petNextLevel(c->getPetInfo().level)));
  const auto money = static_cast<int64_t>(MainPlayData::instance().getMoney());
  const int64_t need = next.get("up_level_money").asInt();
  const auto fmt = [](int64_t v) { return core::AwardFormats::getFormatNum(static_cast<double>(v), false, true).toText(); };
  // Having exactly the needed amount counts as enough. With 500 held and 800 needed the text is
  // red; with 800 held it is green.
  cost->setText("消耗金币:" + coloured(fmt(money) + "/" + fmt(need), money >= need));
}

void PetView::updateStars(int64_t stars) {
  qv::Widget* row = widget("pet_stars");
  if (!row) return;
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "pet_star" + std::to_string(i);
    qv::Widget* star = row->getChild(name);
    // Stars are created on the first call and reused afterwards, so later calls change just the
    // pictures. Their x positions run from 15 for the first to 285 for the tenth.
    if (!star) {
      star = qv::Picturebox::create(name);
      star->setSize(24, 24);
      star->setPosition(15 + 30 * (i - 1), 15);
      row->addChild(star);
    }
    star->setPicture(i <= stars ? "start_a4.png" : "start_a1.png");
  }
}

void PetView::drawModel() {
  PetController* c = ctrl();
  if (!c) return;
  // The pet's own tier limits browsing, while everything drawn below follows curShowJie_.
  const int64_t petTier = PetConst::petTier(c->getPetInfo().level);
  if (qv::Widget* l = widget("pet_left")) setWidgetEnabled(l, curShowJie_ > 1);
  // Browsing may go one tier past the pet's own, up to 10. For a pet at tier 3 the button works on
  // page 3 and is disabled on page 4.
  if (qv::Widget* r = widget("pet_right")) setWidgetEnabled(r, curShowJie_ <= petTier && curShowJie_ < 10);
  if (qv::Widget* m = widget("pet_model")) {
    // The previous model is a child of this widget and would stay visible beside the new one.
    m->removeAllChildren();
    // The look comes from the row at ten times the tier, so tier 3 reads row 30. The lower bound
    // of 1 keeps tier 0 from asking for row 0.
    const int64_t look = ConfigManager::getConfig("PetTypeData", Value(std::max<int64_t>(1, 10 * curShowJie_))).get("look").asInt();
    core::EffectShows::addMountShow(m, look, 0, 0);
  }
  if (qv::Widget* t = widget("pet_tier")) t->setPicture("a_sw_stage_" + num(curShowJie_) + ".png");
  if (qv::Widget* n = widget("pet_name")) n->setPicture("name_pet_" + num(curShowJie_) + ".png");
}

void PetView::updateInfo() {
  PetController* c = ctrl();
  if (!c) return;
  const PetRecord pet = c->getPetInfo();
  updateCost();
  updateStars(pet.xin);
  // A level above 0 shows that the activation took effect, so the flag is dropped; otherwise
  // deactive would send the request again.
  if (pet.level > 0 && needActive_) {
    needActive_ = false;
    showGuide();
  }
  // At ten stars the button is labelled as a tier advance instead of a level upgrade.
  if (qv::Widget* up = widget("pet_up")) up->setText(pet.xin == 10 ? "进阶" : "升级");
  const int64_t tier = PetConst::petTier(pet.level);
  // jie_ is empty on the first draw, so opening the page records the tier without a popup. Later a
  // changed tier opens it, except at level 1, which is the result of the first activation.
  if (jie_ && *jie_ != tier && pet.level > 1)
    c->showUpView(ConfigManager::getConfig("PetTypeData", Value(pet.level)).get("look").asInt());
  jie_ = tier;
  // Each refresh returns the view to the pet's own tier, and this must come before drawModel,
  // which draws whatever tier is set here.
  curShowJie_ = tier;
  drawModel();
  const Value row = ConfigManager::getConfig("PetTypeData", Value(pet.level));
  // At level 0 the set id is forced to 0, which makes attrValue return "0" for every label.
  const int64_t petSet = pet.level > 0 ? row.get("attribute_id").asInt() : 0;
  const int64_t userSet = pet.level > 0 ? row.get("user_attribute_id").asInt() : 0;
  for (int i = 0; i < 5; ++i)
    if (qv::Widget* w = widget("pet_attr" + std::to_string(i + 1)))
      w->setText(std::string(kPetNames[i]) + ":" + attrValue(petSet, kPetKeys[i]));
  const int64_t job = MainPlayData::instance().getPlayerJob().asInt();
  // The attack label stays the same, but its value depends on the job: 2 reads matk_min, 4 reads
  // datk_min and the rest read atk_min.
  const char* atk = job == 2 ? "matk_min" : job == 4 ? "datk_min" : "atk_min";
  const std::pair<const char*, const char*> roleKeys[] = {{"生命", "max_hp"}, {"攻击", atk}, {"防御", "def_min"}};
  for (int i = 0; i < 3; ++i)
    if (qv::Widget* w = widget("pet_role" + std::to_string(i + 1)))
      w->setText(std::string(roleKeys[i].first) + ":" + attrValue(userSet, roleKeys[i].second));
  // At the top level there is nothing left to buy, so the cost, button and stars give way to the
  // pet_full widget.
  const bool top = PetConst::petAtTop(pet.level);
  for (const char* name : {"pet_cost", "pet_up", "pet_stars"})
    if (qv::Widget* w = widget(name)) w->setVisible(!top);
  if (qv::Widget* full = widget("pet_full")) full->setVisible(top);
  updatePassives();
}

// Each passive shows its skill's icon, greyed while not active.
void PetView::updatePassives() {
  PetController* c = ctrl();
  if (!c) return;
  const auto& passives = c->getPetSkillInfo();
  for (int i = 0; i < 3; ++i) {
    qv::Widget* w = widget("pet_skill" + std::to_string(i + 1));
    if (!w) continue;
    // Config rows count from 1 while the passives array counts from 0, so row i + 1 belongs to
    // passives[i].
    const Value row = ConfigManager::getConfig("PetMagicData", Value(int64_t{i + 1}));
    const int64_t skillId = row.get("magic_type").asInt();
    // The magic record is checked before its skill data is asked for. If it is nil the icon text
    // is empty and the widget keeps the picture it had.
    const Value skill = ConfigManager::getMagic(skillId).isNil()
                            ? Value()
                            : ConfigManager::getSkillData(skillId, std::max<int64_t>(1, row.get("magic_level").asInt()));
    const std::string icon = skill.get("icon").toText();
    if (!icon.empty()) w->setPicture(icon);
    w->setText("");
    w->setGrey(passives[i] <= 0, true);
  }
}

void PetView::onWar(const qv::EventArgs&) {
  if (PetController* c = ctrl()) c->requestWar();
}
void PetView::onAtt(const qv::EventArgs&) {
  // Mode 0 belongs to this button and mode 1 to onFloor. A request is sent just when the other
  // mode is active, so clicking the current mode sends nothing.
  if (PetController* c = ctrl(); c && c->getAttMode() == 1) c->change_hero_mode(0);
}
void PetView::onFloor(const qv::EventArgs&) {
  if (PetController* c = ctrl(); c && c->getAttMode() == 0) c->change_hero_mode(1);
}
void PetView::onUp(const qv::EventArgs&) {
  if (PetController* c = ctrl()) c->requestUpLevel();
}
void PetView::onLeft(const qv::EventArgs&) {
  curShowJie_ = std::max<int64_t>(1, curShowJie_ - 1);
  drawModel();
}
void PetView::onRight(const qv::EventArgs&) {
  PetController* c = ctrl();
  const int64_t petTier = c ? PetConst::petTier(c->getPetInfo().level) : 1;
  // Applies the same limits as the button state in drawModel. With a pet at tier 3 showing tier 4,
  // the smallest of 10, 5 and 4 keeps it at 4.
  curShowJie_ = std::min<int64_t>({10, curShowJie_ + 1, petTier + 1});
  drawModel();
}

void PetView::onSkill(int passive) {
  PetController* c = ctrl();
  if (!c || passive < 1 || passive > 3) return;
  const Value row = ConfigManager::getConfig("PetMagicData", Value(int64_t{passive}));
  // An active passive shows its skill tip; an inactive one goes on to the activation tip, where
  // the request waits for the tip's callback.
  if (c->getPetSkillInfo()[passive - 1] > 0)
    return TipController::instance().showSkillTip(row.get("magic_type").asInt(), row.get("magic_level").asInt());
  LegendSkillController* tips = LegendSkillController::instance();
  // With no controller to show the tip, the request is sent at once instead of being dropped.
  if (!tips) return c->requestPassive(passive);
  tips->showActiveTips(passiveTip(passive, row));
}

// The activation tip of a passive: its picture, the VIP level and what it costs.
ActiveTip PetView::passiveTip(int passive, const Value& row) {
  ActiveTip tip;
  tip.id = passive;
  // The picture number is the passive's plus 2, so passive 1 uses skill_active3.png.
  tip.path = "ui/jpg/skill_active" + num(passive + 2) + ".png";
  if (passive == 3) {
    tip.title_path = "a_skill_cwms.png";
    tip.x = -20;
  }
  tip.vip = row.get("req_vip").asInt();
  const int64_t money = row.get("money_req").asInt(), need = row.get("req_num").asInt();
  if (money > 0) {
    const std::string text = core::utility::fillPlaceholders("需要元宝：%s", {num(money)});
    tip.need = coloured(text, MainPlayData::instance().getGold() >= static_cast<double>(money));
  }
  // Both prices write the same text field, so in a row that has both, the item line is the one
  // kept. The colour follows the number held in the bag.
  if (need > 0) {
    const int64_t item = row.get("req_item").asInt();
    const std::string what = ConfigManager::getItemName(Value(item)) + "*" + num(need);
    tip.need = coloured(core::utility::fillPlaceholders("需要道具：%s", {what}), BagController::countInBag(item) >= need);
  }
  // The callback captures nothing and looks up the controller when it runs, so it does not depend
  // on this page still being open.
  tip.callback = [](int64_t id) {
    if (PetController* c = PetController::instance()) c->requestPassive(static_cast<int>(id));
  };
  return tip;
}

// ---------------------------------------------------------------- success popup

void petUpView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/petUpView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"petUp_close", bind(&petUpView::onClose)}});
}

// The popup pauses the automatic quest route while it stands.
void petUpView::ctor(const ViewOptions&) { NoviceController::stopRoute(); }

void petUpView::deactive() {
  // Undoes the stop made in ctor. It belongs in deactive because the timer and the close button
  // both end the popup, and the route has to resume either way.
  NoviceController::startToDoTask();
  NoviceController::clickByHand(2);
  BaseView::deactive();
}

void petUpView::active(const ViewArgs& args) {
  BaseView::active(args);
  // A repeated activation returns here, so just one closing timer is started, counted from the
  // first activation.
  if (closing_) return;
  closing_ = true;
  // The timer works on the view it is handed and captures no pointer of its own.
  setTimer(kLifeSeconds, [](BaseView& v, double) { v.close(); });
}

void petUpView::updateInfo(int64_t model, const std::string& nameImage, const std::string& buttonText,
                           std::optional<std::pair<float, float>> titlePos) {
  model_ = model;
  if (qv::Widget* pic = widget("petUp_model")) {
    pic->removeAllChildren();
    // Models differ in where they sit, so the offset is looked up for each one.
    const auto [x, y] = PetConst::UpView_Module_Pos(model);
    core::EffectShows::addMountShow(pic, model, x, y);
  }
  if (qv::Widget* name = widget("petUp_name")) {
    // An empty name or button text selects the default. Without titlePos the name stays where it
    // already is.
    name->setPicture(nameImage.empty() ? "a_act_name.png" : nameImage);
    if (titlePos) name->setPosition(titlePos->first, titlePos->second);
  }
  if (qv::Widget* btn = widget("petUp_close")) btn->setText(buttonText.empty() ? "我知道了" : buttonText);
}

}  // namespace game
