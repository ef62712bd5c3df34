/*
 * Builds and updates the stack of rows over a scene object's head: names, pictures, effects and
 * awards, plus hp and sp bars on a panel of their own. Rows are cloned from templates on first
 * use, kept in index order in one list, and afterwards mostly hidden and shown again rather than
 * rebuilt. Small tags hang on the rows as child widgets. The constructor must obtain the head
 * panel first, since the templates and the list come from it; without them lookups give null and
 * the update methods do little or nothing.
 */
#include "qvgame/scene/components/render_objects/TitleRo.h"

#include <algorithm>

#include "config/ItemData.h"
#include "config/PetMountData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/tip/TipController.h"

namespace scene {

namespace {

// Names the child of the template set that a row is cloned from; an index without its own case
// becomes a plain text row.
const char* templateOf(int index) {
  switch (index) {
    case TitleRo::SpBar:
    case TitleRo::HpBar: return "proBase";
    case TitleRo::OfficialRank:
    case TitleRo::PictureTitle: return "picBase";
    case TitleRo::TitleEffect:
    case TitleRo::QuestMark:
    case TitleRo::Box: return "effectBase";
    case TitleRo::Awards: return "awardPanel";
    default: return "nameBase";
  }
}

// The bag, as the fly-to destination of an award.
constexpr int kFlyToBag = 6;
// Effect rows get an explicit height, because the list is sized by adding up row heights and the
// effects are centred by these numbers.
constexpr float kTitleRowHeight = 70;
constexpr float kQuestRowHeight = 20;
constexpr float kBoxRowHeight = 200;

// Zero means that no mark is shown for the status.
int questMarkEffect(int status) {
  switch (status) {
    case 0: return 99984;  // can be accepted
    case 1: return 99972;  // in progress
    case 2: return 99986;  // completed
    default: return 0;
  }
}

}  // namespace

// The name row is made at once because the rank, job and counter tags look it up as their parent.
// It starts empty until updateName is called.
TitleRo::TitleRo(int titleType) {
  (void)titleType;
  init();
  node_ = NodePool::allocNode();
  if (game::SceneOverlay* hud = game::SceneHooks::overlay()())
    if (auto made = hud->createSceneUI("headPanel")) {
      root_ = made.ui;
      templates_ = made.templates;
      list_ = made.ui->getChild("list");
    }
  createItem(Name);
  if (qv::Widget* name = getRow(Name)) name->setText("");
  awards_.clear();
  teamMember_ = false;
}

// The qualified call runs this class's cleanup, which is all a destructor could reach by virtual
// dispatch anyway.
TitleRo::~TitleRo() {
  if (node_ || root_ || barPanel_) TitleRo::destroy();
}

// The requested parent is ignored: titles go into the scene's title layer. Without that layer the
// call changes nothing.
void TitleRo::setParent(engine::Node* parent, std::optional<int>) {
  (void)parent;
  engine::Node* layer = renderScene().getTitleLayer();
  if (!layer) return;
  BaseRo::setParent(layer);
  if (node_) node_->setLocalZOrder(RenderObjectConsts::ZOrders::Title);
}

// The root takes the bare position, since the offset is carried by the list inside it. The bar
// panel stands apart from the root and has to be moved separately.
void TitleRo::setPosition(double x, double y) {
  BaseRo::setPosition(x, y);
  if (root_) root_->setPosition(static_cast<float>(x), static_cast<float>(y));
  placeBars();
}

// placeBars comes last because, once bars exist, it replaces the list position set just before
// with one that includes kBarShift.
void TitleRo::setOffset(double x, double y) {
  offsetX_ = x;
  offsetY_ = y;
  setPosition(posX_, posY_);
  if (qv::Widget* list = list_.get())
    list->setPosition(static_cast<float>(x) + anchorX(), static_cast<float>(y) + anchorY());
  placeBars();
}

// The list hangs from the head panel's anchor point (the owner's head), not
// from the panel's corner.
float TitleRo::anchorX() const {
  // A panel 200 wide with its anchor at 0.5 gives 100. Without a panel the result is 0, so the
  // offset is used alone.
  qv::Widget* root = root_.get();
  return root ? root->getAnchorPoint().x * root->getWidth() : 0;
}
float TitleRo::anchorY() const {
  qv::Widget* root = root_.get();
  return root ? root->getAnchorPoint().y * root->getHeight() : 0;
}

void TitleRo::placeBars() {
  if (!barPanel_) return;
  // The panel gets position and offset added together, while the list needs only the offset. An
  // owner at 300 with an offset of 10 puts the panel at 310.
  barPanel_->setPosition(static_cast<float>(posX_ + offsetX_), static_cast<float>(posY_ + offsetY_));
  if (qv::Widget* list = list_.get())
    list->setPosition(static_cast<float>(offsetX_) + anchorX(), static_cast<float>(offsetY_ + kBarShift) + anchorY());
}

// The list is switched rather than the root, and the bar panel needs its own call because it is
// not part of the list.
void TitleRo::setVisible(bool visible) {
  BaseRo::setVisible(visible);
  if (qv::Widget* list = list_.get()) list->setVisible(visible);
  if (barPanel_) barPanel_->setVisible(visible);
}

// destroy is called explicitly, so the effect ends now even if another shared pointer still holds
// it. An empty pointer is accepted.
void TitleRo::dropEffect(std::shared_ptr<EffectAnimationRo>& e) {
  if (!e) return;
  e->destroy();
  e.reset();
}

// Effects go first, while the rows they were attached to still exist, then the panels, the
// remaining handles and finally the base part.
void TitleRo::destroy() {
  dropEffect(questMark_);
  dropEffect(boxAnim_);
  dropEffect(titleAnim_);
  game::SceneOverlay* hud = game::SceneHooks::overlay()();
  for (auto* w : {&root_, &barPanel_}) {
    if (*w) {
      // With no overlay left to take the panel out, the panel destroys itself.
      if (hud)
        hud->removeSceneUI(w->get());
      else
        (*w)->destroy();
    }
    *w = nullptr;
  }
  // Tags never attached die with the title rather than with a row.
  for (auto* tag : {&jobTag_, &counter_, &honorific_, &clanTag_, &rankTag_}) *tag = nullptr;
  rows_.clear();
  bars_.clear();
  awards_.clear();
  indices_.clear();
  BaseRo::destroy();
}

// --------------------------------------------------------------- rows and bars

qv::Widget* TitleRo::cloneTemplate(const std::string& name) const {
  // Gives null both when the head panel was never made and when it has no template of that name,
  // so callers have to check. The clone is not attached to anything here.
  qv::Widget* templates = templates_.get();
  qv::Widget* templ = templates ? templates->getChild(name) : nullptr;
  return templ ? templ->clone("") : nullptr;
}

// A hidden row is still returned; null means that the row was never made.
qv::Widget* TitleRo::getRow(int index) const {
  auto it = rows_.find(index);
  return it == rows_.end() ? nullptr : it->second.get();
}

qv::Widget* TitleRo::getBar(int index) const {
  auto it = bars_.find(index);
  return it == bars_.end() ? nullptr : it->second.get();
}

qv::Widget* TitleRo::getAwardItem(int position) const {
  auto it = awards_.find(position);
  return it == awards_.end() ? nullptr : it->second.get();
}

// Expects an index that has no row yet, since it does not look for an existing one; rowOrMake
// makes that check. On a failed clone nothing is recorded, so a later call can try again.
qv::Widget* TitleRo::createItem(int index, std::optional<float> height) {
  qv::Widget* item = cloneTemplate(templateOf(index));
  if (!item) return nullptr;
  item->setVisible(true);
  item->setPosition(0, 0);
  if (height) item->setSize(item->getWidth(), *height);
  // Rows keep ascending index order whatever order they are made in, from
  // the head upwards: the name right over the head, the guild line over it,
  // and so on. The list lays its items out from the top, so the row of the
  // lowest index is its last item.
  const auto at = std::upper_bound(indices_.begin(), indices_.end(), index);
  // With rows 1, 3 and 5 present, index 4 gets position 2 and is inserted at 3 - 2 = 1, which
  // makes the list 5, 4, 3, 1 from the top. The size must be read before the new index is added.
  const int position = static_cast<int>(at - indices_.begin());
  if (auto* list = dynamic_cast<qv::ListView*>(list_.get()))
    list->insertCustomItem(item, static_cast<int>(indices_.size()) - position);
  else if (qv::Widget* l = list_.get())
    l->addChildWidget(item);
  // The iterator found above is still valid here, because nothing has changed the vector in
  // between.
  indices_.insert(at, index);
  rows_[index] = item;
  fitList();
  return item;
}

// The list is as tall as its rows, so that they stand right over its anchor
// at the owner's head instead of from the top of a taller list.
void TitleRo::fitList() {
  // Gaps count only between items: three rows of 20 with a gap of 2 make 20 + 22 + 22 = 64.
  // Visibility is not looked at, so hidden rows are added too. An empty list still gets a height
  // of 1.
  auto* list = dynamic_cast<qv::ListView*>(list_.get());
  if (!list) return;
  float height = 0;
  const auto items = list->getItems();
  for (size_t i = 0; i < items.size(); ++i) height += items[i]->getHeight() + (i ? list->getItemGap() : 0);
  list->setSize(list->getWidth(), std::max(height, 1.0f));
}

// made reports that the row was missing before the call, so callers must still test the returned
// pointer. The height matters only for a new row; an existing one keeps its size.
qv::Widget* TitleRo::rowOrMake(int index, bool* made, std::optional<float> height) {
  qv::Widget* row = getRow(index);
  *made = row == nullptr;
  return row ? row : createItem(index, height);
}

// The panel is made with the first bar and shared by the second. Callers check getBar first, as
// this makes a new bar each time it is called.
qv::Widget* TitleRo::createHpSp(int index) {
  if (!barPanel_)
    if (game::SceneOverlay* hud = game::SceneHooks::overlay()())
      if (auto made = hud->createSceneUI("hpspBg")) {
        barPanel_ = made.ui;
        barPanel_->setVisible(true);
        // Needed at once: the panel has no position yet, and the list has to shift now that bars
        // exist.
        placeBars();
      }
  if (!barPanel_) return nullptr;
  qv::Widget* bar = cloneTemplate("proBase");
  if (!bar) return nullptr;
  bar->setVisible(true);
  // Each step of the index moves a bar by 5, so index 1 sits at 5 and index 2 at 10.
  bar->setPosition(50, static_cast<float>(index * 5));
  barPanel_->addChildWidget(bar);
  bars_[index] = bar;
  return bar;
}

// ------------------------------------------------------------------- name rows

void TitleRo::showName() {
  // name_ is stored without the mark, so the mark can come and go without cutting it out of the
  // text.
  if (qv::Widget* row = getRow(Name)) row->setText(teamMember_ ? name_ + kTeamMark : name_);
}

// The name is kept even when there is no row to show it.
void TitleRo::updateName(const std::string& name) {
  name_ = name;
  showName();
  updateNameColor();
}

void TitleRo::updateTeamTag(bool isShow) {
  teamMember_ = isShow;
  showName();
  updateNameColor();
}

void TitleRo::setNameColour(const qv::ColourValue& c) {
  if (qv::Widget* row = getRow(Name)) row->setTextColour(c);
}

bool TitleRo::updateGuildName(const std::string& guildName, std::optional<qv::ColourValue> color) {
  bool made = false;
  qv::Widget* row = rowOrMake(Guild, &made);
  if (row) {
    row->setVisible(true);
    row->setText(guildName);
  }
  // Runs before the explicit colour, which would otherwise be overwritten. The row already exists
  // here, so a monster's guild line is coloured as well.
  updateNameColor();
  if (color) {
    setNameColour(*color);
    if (row) row->setTextColour(*color);
  }
  // An empty name hides the row but keeps it for the next guild name.
  if (row && guildName.empty()) row->setVisible(false);
  // The clan tag may have been made before this row existed; it is attached now if it still has no
  // parent.
  if (row && clanTag_ && !clanTag_->getParent()) row->addChildWidget(clanTag_.get());
  return made;
}

void TitleRo::removeGuildName() {
  if (qv::Widget* row = getRow(Guild)) row->setVisible(false);
}

bool TitleRo::updateJueWeiName(int level) {
  bool made = false;
  qv::Widget* row = rowOrMake(Noble, &made);
  if (!row) return made;
  const core::Value table = ConfigManager::getConfig("NobleData");
  // The range is checked before the table is read, so level 0 or a level past the end gives an
  // empty value and hides the row.
  const core::Value first =
      level >= 1 && static_cast<size_t>(level) <= table.size() ? table[level][1] : core::Value();
  if (!first.isTable()) {
    row->setVisible(false);
    return made;
  }
  row->setText(first["name"].asString());
  row->setTextColour(core::Color::parseStr(first["color_show"].asString()));
  row->setVisible(true);
  return made;
}

void TitleRo::removeJueWeiName() {
  if (qv::Widget* row = getRow(Noble)) row->setVisible(false);
}

bool TitleRo::updateGuanZhiName(int level) {
  bool made = false;
  qv::Widget* row = rowOrMake(OfficialRank, &made);
  if (!row) return made;
  row->setPicture("ui/gz_name/a_gz_stage_" + std::to_string(level) + ".png");
  // Level 0 and below keep the row but hide it.
  row->setVisible(level > 0);
  return made;
}

void TitleRo::removegzName() {
  if (qv::Widget* row = getRow(OfficialRank)) row->setVisible(false);
}

bool TitleRo::updateGZZH(int level) {
  const bool made = !honorific_;
  if (made) {
    honorific_ = cloneTemplate("rankBase");
    if (!honorific_) return false;
    // The anchor is on the right edge, so the tag ends at x 20 and a wider picture grows to the
    // left.
    honorific_->setAnchorPoint(engine::Vec2(1, 0.5f));
    if (qv::Widget* row = getRow(OfficialRank)) row->addChildWidget(honorific_.get());
    honorific_->setPosition(20, 12);
  }
  honorific_->setPicture("title_zh_" + std::to_string(level) + ".png");
  honorific_->setVisible(true);
  return made;
}

void TitleRo::removeGZZH() {
  if (honorific_) honorific_->setVisible(false);
}

bool TitleRo::updateLongZhu() {
  const bool made = !clanTag_;
  if (made) {
    clanTag_ = cloneTemplate("rankBase");
    if (!clanTag_) return false;
    clanTag_->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Without a guild row the tag stays unattached until updateGuildName adds it.
    if (qv::Widget* row = getRow(Guild)) row->addChildWidget(clanTag_.get());
    clanTag_->setPosition(140, 15);
  }
  clanTag_->setPicture("title_longzhu.png");
  clanTag_->setVisible(true);
  return made;
}

void TitleRo::removeLongZhu() {
  if (clanTag_) clanTag_->setVisible(false);
}

bool TitleRo::updateRankName(int rank) {
  // Ranks outside 1 to 3 have no tag: falling from 3 to 4 hides the one already shown.
  if (rank < 1 || rank > 3) {
    removeRankName();
    return false;
  }
  const bool made = !rankTag_;
  if (made) {
    rankTag_ = cloneTemplate("rankBase");
    if (!rankTag_) return false;
    rankTag_->setAnchorPoint(engine::Vec2(0, 0.5f));
    qv::Widget* row = getRow(Name);
    if (!row) return false;
    row->addChildWidget(rankTag_.get());
    // The left edge is anchored just past the name row: a row 160 wide puts the tag at 164.
    rankTag_->setPosition(row->getWidth() + 4, 13);
  }
  rankTag_->setPicture("title_rank_" + std::to_string(rank) + ".png");
  rankTag_->setVisible(true);
  return made;
}

void TitleRo::removeRankName() {
  if (rankTag_) rankTag_->setVisible(false);
}

bool TitleRo::updateZZName(int job, int level) {
  const bool made = !jobTag_;
  if (made) {
    jobTag_ = cloneTemplate("rankBase");
    if (!jobTag_) return false;
    // With the right edge anchored at x 0, the tag ends where the name row begins.
    jobTag_->setAnchorPoint(engine::Vec2(1, 0.5f));
    jobTag_->setPosition(0, 13);
    if (qv::Widget* row = getRow(Name)) row->addChildWidget(jobTag_.get());
  }
  jobTag_->setPicture(game::SceneHooks::legendJobTitle()(job, level));
  jobTag_->setVisible(true);
  return made;
}

// templateName matters only on the call that makes the counter; later calls reuse that widget and
// change its number.
void TitleRo::updateMMLNum(int64_t value, const std::string& templateName) {
  if (!counter_) {
    counter_ = cloneTemplate(templateName);
    if (!counter_) return;
    counter_->setPosition(-33, templateName == "zzzBase" ? 50 : 30);
    if (qv::Widget* row = getRow(Name)) row->addChildWidget(counter_.get());
  }
  if (qv::Widget* v = counter_->getChild("value")) v->setText(std::to_string(value));
  counter_->setVisible(true);
}

void TitleRo::updateMonsterTitle(const std::string& path) {
  bool made = false;
  if (qv::Widget* row = rowOrMake(PictureTitle, &made)) row->setPicture(path);
}

// ----------------------------------------------------------- animations

std::shared_ptr<EffectAnimationRo> TitleRo::makeEffect(int effectId, qv::Widget* row, float x, float y) {
  // The caller must keep the returned pointer in one of the title's effect fields, because destroy
  // ends effects through those fields.
  auto e = std::make_shared<EffectAnimationRo>(effectId);
  e->playAnimation(std::optional<int>(1), true);
  e->setPosition(x, y);
  e->setParent(row);
  return e;
}

void TitleRo::updateTitle(std::optional<int64_t> titleId) {
  // The old title goes first, so an absent, zero or unknown id leaves none on show.
  removeTitle();
  if (!titleId || *titleId == 0) return;
  const core::Value record = ConfigManager::getTitleData(core::Value(static_cast<long long>(*titleId)));
  if (!record.isTable()) return;
  bool made = false;
  qv::Widget* row = rowOrMake(TitleEffect, &made, kTitleRowHeight);
  if (!row) return;
  const auto& fix = ObjectConsts::TIELE_POS_FIX();
  const auto extra = fix.find(*titleId);
  // The effect sits at half of the 70 high row, plus a correction listed for some titles: a
  // correction of 10 puts it at 45.
  titleAnim_ = makeEffect(static_cast<int>(record["look"].asInt()), row, row->getWidth() / 2,
                          35.0f + static_cast<float>(extra == fix.end() ? 0 : extra->second));
  row->setVisible(true);
}

// The row stays in the list for reuse. Returning early without a row loses nothing, since the
// effect is made only once its row exists.
void TitleRo::removeTitle() {
  qv::Widget* row = getRow(TitleEffect);
  if (!row) return;
  row->setVisible(false);
  dropEffect(titleAnim_);
}

void TitleRo::updateNpcQuestionMarkImg(std::optional<int> status) {
  bool made = false;
  qv::Widget* row = rowOrMake(QuestMark, &made, kQuestRowHeight);
  // Dropped before the status is examined, so no status, status 4 or an unlisted one clears the
  // old mark. Status 1, for example, then gets effect 99972 at 10, the middle of the 20 high row.
  dropEffect(questMark_);
  if (!row || !status || *status == 4) return;
  const int effect = questMarkEffect(*status);
  if (!effect) return;
  questMark_ = makeEffect(effect, row, row->getWidth() / 2, 10);
}

void TitleRo::updateBox() {
  bool made = false;
  qv::Widget* row = rowOrMake(Box, &made, kBoxRowHeight);
  if (!row) return;
  row->setVisible(true);
  // The animation is made once and kept, because removeBox only hides the row. It sits at 200 / 2
  // = 100.
  if (!boxAnim_) boxAnim_ = makeEffect(kBoxEffect, row, row->getWidth() / 2, kBoxRowHeight / 2);
  boxAnim_->setVisible(true);
}

void TitleRo::removeBox() {
  if (qv::Widget* row = getRow(Box)) row->setVisible(false);
}

void TitleRo::updateCaiJiFalg() {
  bool made = false;
  if (qv::Widget* row = rowOrMake(Gathering, &made)) {
    row->setText(kGatheringText);
    row->setVisible(true);
  }
}

void TitleRo::removeCaiJiFalg() {
  if (qv::Widget* row = getRow(Gathering)) row->setVisible(false);
}

// ------------------------------------------------------------------- bars

namespace {
// The bar runs from 0 to 1 and takes the fraction: 30 of 120 shows 0.25, and 150 of 120 is cut to
// 1. The maximum must not be zero; both callers return before that case.
void setBar(qv::Widget* bar, double value, double maximum) {
  auto* pro = dynamic_cast<qv::ProgressBar*>(bar->getChild("pro"));
  if (pro) {
    pro->setMaxValue(1);
    pro->setValue(std::min(1.0, value / maximum));
  }
  bar->setVisible(true);
}
}  // namespace

bool TitleRo::updateHpBar(double hp, double maxHp, std::optional<std::string> url) {
  qv::Widget* bar = getBar(HpBar);
  // A maximum of zero means there is nothing to measure, so an existing bar is hidden and no new
  // one is made.
  if (maxHp == 0) {
    if (bar) bar->setVisible(false);
    return false;
  }
  const bool made = !bar;
  if (made) bar = createHpSp(HpBar);
  if (!bar) return false;
  // Without a url the bar keeps the picture it already has.
  if (url)
    if (auto* pro = dynamic_cast<qv::ProgressBar*>(bar->getChild("pro"))) pro->setBarPicture(*url);
  setBar(bar, hp, maxHp);
  return made;
}

bool TitleRo::updateSpBar(double sp, double maxSp) {
  qv::Widget* bar = getBar(SpBar);
  if (maxSp == 0) {
    if (bar) bar->setVisible(false);
    return false;
  }
  // True only on the call that makes the bar, so the caller can tell a new bar from an update.
  const bool made = !bar;
  if (made) bar = createHpSp(SpBar);
  if (!bar) return false;
  if (auto* pro = dynamic_cast<qv::ProgressBar*>(bar->getChild("pro"))) pro->setBarPicture(kSpBarStyle);
  setBar(bar, sp, maxSp);
  return made;
}

// ------------------------------------------------------------------ awards

void TitleRo::updateAwardShow(const std::vector<Award>& awardTab) {
  // Item positions count from 1 while the vector counts from 0. The countdown has no timer here:
  // it advances when this method is called again with the awards.
  bool made = false;
  qv::Widget* row = rowOrMake(Awards, &made);
  if (!row) return;
  row->setVisible(true);
  const size_t n = std::min(awardTab.size(), static_cast<size_t>(kMaxAwards));
  qv::Widget* templates = templates_.get();
  qv::Widget* startPos = templates ? templates->getChild("startPos") : nullptr;
  const float c = startPos ? startPos->getPositionX() : 0;
  const double now = game::GameData::instance().getCurServerTime();
  auto* owner = dynamic_cast<TitleOwner*>(owner_);
  // Only the title of the player's own character sends expired awards flying to the bag.
  const bool mine = owner && dynamic_cast<::MainPlayerVo*>(owner->getTitleVo());
  for (int p = 1; p <= kMaxAwards; ++p) {
    // Positions beyond the new list may still hold items from a longer one, so they are emptied.
    if (static_cast<size_t>(p) > n) {
      removeAwardItem(p);
      continue;
    }
    const Award& award = awardTab[p - 1];
    qv::Widget* item = getAwardItem(p);
    if (!item) {
      item = cloneTemplate("itemBase");
      if (!item) continue;
      item->setName("award_" + std::to_string(p));
      row->addChildWidget(item);
      awards_[p] = item;
    }
    // The items are centred on c: three awards stand at c minus one spacing, c, and c plus one
    // spacing, two at half a spacing on either side. n is at least 1 here, so n - 1 cannot wrap
    // around.
    item->setPosition(c - static_cast<float>(n - 1) * 0.5f * kAwardSpacing + static_cast<float>(p - 1) * kAwardSpacing,
                      kAwardY);
    item->setVisible(true);
    if (award.itemType)
      if (qv::Widget* icon = item->getChild("icon"))
        icon->setPicture(ConfigManager::getItemIcon(core::Value(static_cast<long long>(*award.itemType))));
    // An award started at 1000 has kAwardSeconds - 3 left when the server time is 1003. The bar is
    // held at zero once the time has run out.
    const double left = award.start.value_or(0) + kAwardSeconds - now;
    if (auto* time = dynamic_cast<qv::ProgressBar*>(item->getChild("timePro"))) {
      time->setMaxValue(kAwardSeconds);
      time->setValue(std::max(0.0, left));
    }
    // An expired award without an item type is not removed here and stays with its bar at zero.
    if (left <= 0 && award.itemType) {
      removeAwardItem(p);
      if (mine) game::TipController::instance().showNodeFlyEffect(*award.itemType, kFlyToBag);
    }
  }
}

void TitleRo::removeAwardItem(int position) {
  auto it = awards_.find(position);
  if (it == awards_.end()) return;
  // The local reference keeps the widget alive through destroy after the map entry is gone, and
  // the map never shows a destroyed item.
  engine::RefPtr<qv::Widget> item = std::move(it->second);
  awards_.erase(it);
  item->destroy();
}

// The items are destroyed, while the row is only hidden and is shown again by the next
// updateAwardShow.
void TitleRo::removeAwardShow() {
  qv::Widget* row = getRow(Awards);
  if (!row) return;
  row->setVisible(false);
  for (int p = 1; p <= kMaxAwards; ++p) removeAwardItem(p);
}

// ------------------------------------------------------------- name colours

void TitleRo::updateNameColor() {
  // The colour follows the type of the owner's data object. With no owner or no data the current
  // colour stays, as it does for a pet or monster that reports no colour.
  auto* owner = dynamic_cast<TitleOwner*>(owner_);
  ::ObjectVo* vo = owner ? owner->getTitleVo() : nullptr;
  if (!vo) return;
  if (dynamic_cast<::PlayerVo*>(vo)) {
    applyPlayerNameColor();
  } else if (dynamic_cast<::PetVo*>(vo)) {
    if (auto c = owner->getNameColor()) setNameColour(*c);
  } else if (dynamic_cast<::NPCVo*>(vo)) {
    setNameColour(core::Color::parseStr(BattleConsts::NPC_NAME_COLOR));
  } else if (dynamic_cast<::MonsterVo*>(vo)) {
    if (auto c = owner->getNameColor()) {
      setNameColour(*c);
      // A monster's guild line, where there is one, takes the same colour as its name.
      if (qv::Widget* guild = getRow(Guild)) guild->setTextColour(*c);
    }
  } else {
    setNameColour(core::Color::parseStr(BattleConsts::COLLECT_NAME_COLOR));
  }
}

void TitleRo::applyPlayerNameColor() {
  namespace PK = GameConsts::PK_MODE;
  using namespace core::Color;
  auto* owner = dynamic_cast<TitleOwner*>(owner_);
  auto* vo = owner ? dynamic_cast<::PlayerVo*>(owner->getTitleVo()) : nullptr;
  if (!vo) return;
  const bool self = dynamic_cast<::MainPlayerVo*>(vo) != nullptr;
  const int mode = game::MainPlayData::instance().pkMode;
  // The first matching branch decides: camp mode comes before the red and yellow states, and those
  // come before the other modes. A mode without a branch leaves the name white.
  qv::ColourValue colour = WHITE;
  if (mode == PK::PKSAFE_CAMP) {
    game::SceneController* scene = game::SceneController::instance();
    auto main = scene ? scene->getMainPlayerVo() : nullptr;
    // Without main player data no camp can match, so the name gets PKCOLOR.
    colour = main && main->getCamp() == vo->getCamp() ? GREEN : PKCOLOR;
  } else if (vo->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_REDNAME)) {
    colour = RED;
  } else if (vo->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_YELLOWNAME)) {
    colour = YELLOW;
  } else if (mode == PK::PKSAFE_TEAM) {
    colour = self || game::SceneHooks::teamMember()(vo->getId()) ? GREEN : PKCOLOR;
  } else if (mode == PK::PKSAFE_FREE) {
    colour = self ? GREEN : PKCOLOR;
  } else if (mode == PK::PKSAFE_GUILD) {
    const int64_t mine = game::SceneHooks::ownGuild()();
    // The test for zero keeps two players without a guild from counting as members of the same
    // one, since a missing guild id is also read as 0.
    colour = self || (mine != 0 && vo->getGuildId().value_or(0) == mine) ? GREEN : PKCOLOR;
  } else if (mode == PK::PKSAFE_GOOD_EVIL) {
    colour = self ? GREEN : WHITE;
  }
  setNameColour(colour);
}

}  // namespace scene
