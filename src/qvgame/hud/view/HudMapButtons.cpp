/*
 * Keeps two groups of feature buttons in step with the feature gates. checkOpen() asks the gate
 * for the entries, moves first-row entries in and out of slots_, shows or hides panel buttons,
 * then sorts and redraws. refreshButton() is where a widget takes on an entry: it writes the
 * entry's ids into the widget's parameters, and onTap() and rebindBadge() read them back later.
 * List items arrive separately through onItemAdd(), so a slot can be filled before its widget
 * exists. Effects outside the class go through host_, whose functions may be unset and are tested
 * before use.
 */
#include "qvgame/hud/view/HudMapButtons.h"

#include <algorithm>

#include "platform/qv/ScrollView.h"
#include "platform/qv/Widget.h"
#include "platform/qv/WidgetManager.h"

namespace game {

using namespace HudDefine;

namespace {
bool isCountdownFeature(int sysId) {
  return std::find(std::begin(HudMapButtons::kCountdownFeatures), std::end(HudMapButtons::kCountdownFeatures), sysId) !=
         std::end(HudMapButtons::kCountdownFeatures);
}
}  // namespace

// Resets all bookkeeping, so it can run again with new widgets. Panel buttons are cloned here once
// for each row of the table; first-row buttons come later from the list.
void HudMapButtons::build(qv::ListView* list1, qv::Widget* btnPanel, qv::Widget* templ) {
  list1_ = list1;
  panel_ = btnPanel;
  templ_ = templ;
  slots_.fill(kEmptySlot);
  havaOpen_.clear();
  allMenuBtn_.clear();
  btnTable_.clear();
  saveMainBtns_.clear();
  actBtns_.clear();
  if (panel_) {
    // The template may be a child of the panel itself and is cloned below, so it must survive the
    // clearing.
    for (qv::Widget* w : panel_->getChildWidgets())
      if (w != templ_) w->destroy();
    const auto& two = RightTopMenu_TWO();
    for (size_t i = 0; i < two.size() && templ_; ++i) {
      qv::Widget* btn = templ_->clone("panelBtn" + std::to_string(i + 1));
      panel_->addChildWidget(btn);
      btnTable_[i + 1] = btn;
      // The first panel button gets idx 101, which tells it apart from the row positions 1 to 7.
      // refreshButton() also makes the button visible, and checkOpen() below then hides those
      // whose gate is closed.
      refreshButton(btn, &two[i], kPanelIdx + static_cast<int>(i) + 1);
    }
  }
  checkOpen();
}

// The map gives a table index that counts from 1. Unknown ids and indices outside the table yield
// null, which refreshButton() accepts by doing nothing.
const MenuEntry* HudMapButtons::firstRowEntry(int id) const {
  auto it = MOUDLE_TO_INDEX().find(id);
  if (it == MOUDLE_TO_INDEX().end()) return nullptr;
  const auto& one = RightTopMenu_ONE();
  const size_t i = static_cast<size_t>(it->second);
  return i >= 1 && i <= one.size() ? &one[i - 1] : nullptr;
}

const MenuEntry* HudMapButtons::entryOfIdx(int id, int idx) const {
  if (idx >= kPanelIdx) {
    const auto& two = RightTopMenu_TWO();
    // An idx of 103 gives i = 3 and so the third panel row; an idx of exactly 100 gives 0 and is
    // refused.
    const size_t i = static_cast<size_t>(idx - kPanelIdx);
    return i >= 1 && i <= two.size() ? &two[i - 1] : nullptr;
  }
  return firstRowEntry(id);
}

// Closed is the default: a missing gate, or a named predicate with nobody to answer it, keeps the
// entry out. The gate is asked without a tip, as this runs on routine checks and not on a tap.
bool HudMapButtons::entryOpen(const MenuEntry& e) const {
  if (!host_.isOpen || !host_.isOpen(e.sys_id, false)) return false;
  return e.checkOpen.empty() || (host_.predicate && host_.predicate(e.checkOpen));
}

void HudMapButtons::checkOpen() {
  const auto& one = RightTopMenu_ONE();
  // Just the first twelve rows of the table are considered for the slots, and rows with sys_id 0
  // are passed over.
  for (size_t i = 1; i <= 12 && i <= one.size(); ++i) {
    const MenuEntry& e = one[i - 1];
    if (e.sys_id == 0) continue;
    const bool open = entryOpen(e);
    if (open && !holdsSlot(e.id))
      addMenu(e);
    else if (!open && holdsSlot(e.id))
      removeMenu(1, e.id);
  }
  const auto& two = RightTopMenu_TWO();
  for (size_t i = 0; i < two.size(); ++i) {
    if (two[i].sys_id == 0) continue;
    auto it = btnTable_.find(i + 1);
    if (it != btnTable_.end()) it->second->setVisible(entryOpen(two[i]));
  }
  // addMenu() writes to the first free slot without sorting or redrawing, so both must follow the
  // loops. The redraw also closes gaps left by panel buttons hidden just above.
  sortSlots();
  refresh();
}

void HudMapButtons::addMenu(const MenuEntry& e) {
  // One row of slots: every entry's u_pos is 1.
  for (int& slot : slots_) {
    if (slot != kEmptySlot) continue;
    slot = kEmptySlot + e.id;
    havaOpen_.insert(e.id);
    return;
  }
  // All seven slots are used. An entry shown only while its predicate holds (a
  // running event, an open week) takes the slot of the always-shown entry of the
  // highest id, which is tried again at every later check and comes back when a
  // slot frees; otherwise the entry stays unmarked and is tried again itself.
  if (e.checkOpen.empty()) return;
  // Zero means no candidate was found. Entries with a predicate are never chosen, so one of them
  // cannot push out another.
  int victim = 0;
  for (int id : havaOpen_)
    if (const MenuEntry* held = firstRowEntry(id); held && held->checkOpen.empty()) victim = std::max(victim, id);
  if (victim == 0) return;
  removeMenu(1, victim);
  // The removal has freed a slot, so this second call ends in the loop at its top.
  addMenu(e);
}

void HudMapButtons::removeMenu(int row, int id) {
  if (row != 1 || !holdsSlot(id)) return;
  for (int& slot : slots_) {
    // A slot of 105 holds entry 5, as 105 % 100 = 5. This relies on entry ids staying below 100.
    if (slot != kEmptySlot && slot % 100 == id) {
      slot = kEmptySlot;
      break;
    }
  }
  // The badges come off while saveMainBtns_ still knows the button; after the erase below it could
  // not be found through the id.
  if (auto it = saveMainBtns_.find(id); it != saveMainBtns_.end()) {
    rebindBadge(it->second, "effectNode1", "red1", 0);
    rebindBadge(it->second, "effectNode2", "red2", 0);
  }
  havaOpen_.erase(id);
  saveMainBtns_.erase(id);
  if (id < 20)
    if (const MenuEntry* e = firstRowEntry(id)) actBtns_.erase(e->sys_id);
  sortSlots();
  refresh();
}

// With ids 5 and 2 open, the slots become five times 100, then 102 and 105, which puts the entries
// at positions 6 and 7.
void HudMapButtons::sortSlots() { std::sort(slots_.begin(), slots_.end()); }

void HudMapButtons::refresh() {
  updateFirstRow();
  updateBtnPanel();
}

void HudMapButtons::updateFirstRow() {
  for (int pos = 1; pos <= kSlotCount; ++pos) {
    auto it = allMenuBtn_.find(pos);
    // A position whose list item has not been added yet is skipped; onItemAdd() reads the same
    // slot when the item arrives.
    if (it == allMenuBtn_.end() || !it->second) continue;
    qv::Widget* item = it->second;
    const int slot = slots_[static_cast<size_t>(pos - 1)];
    if (slot == kEmptySlot) {
      // The id parameter is 0 on a button already emptied, so the badges are taken off once and
      // not at each redraw.
      if (item->getIntParam("id") > 0) {
        rebindBadge(item, "effectNode1", "red1", 0);
        rebindBadge(item, "effectNode2", "red2", 0);
        item->setIntParam("id", 0);
        item->setVisible(false);
      }
    } else if (slot - kEmptySlot != item->getIntParam("id")) {
      // Reached just when the entry at this position changed, so buttons that keep their entry are
      // not rebuilt.
      refreshButton(item, firstRowEntry(slot - kEmptySlot), pos);
    }
  }
}

void HudMapButtons::onItemAdd(const qv::EventArgs& args) {
  const int pos = args.index + 1;
  if (!args.item || pos < 1 || pos > kSlotCount) return;
  allMenuBtn_[pos] = args.item;
  const int slot = slots_[static_cast<size_t>(pos - 1)];
  if (slot == kEmptySlot) {
    args.item->setIntParam("id", 0);
    args.item->setVisible(false);
  } else {
    refreshButton(args.item, firstRowEntry(slot - kEmptySlot), pos);
  }
}

std::pair<int, int> HudMapButtons::cellOf(int k) {
  const int c = k + 1;  // the first cell of the first row stays free
  // Rounds up to whole rows. The first button (k = 1) has c = 2 and lands in column 2 of row 1, at
  // 430, 140. The seventh has c = 8, so the row is (8 + 6) / 7 = 2 and the column 1, at 513, 54.
  const int row = (c + kPanelColumns - 1) / kPanelColumns;
  return {c - kPanelColumns * (row - 1), row};
}

void HudMapButtons::updateBtnPanel() {
  const auto& two = RightTopMenu_TWO();
  int k = 0;
  for (const auto& [i, btn] : btnTable_) {
    // Hidden buttons do not advance k, so the visible ones close ranks in table order.
    if (!btn->isVisible() || i > two.size()) continue;
    ++k;
    refreshButton(btn, &two[i - 1], kPanelIdx + static_cast<int>(i));
    const auto [column, row] = cellOf(k);
    btn->setPosition(cellX(column), cellY(row));
  }
}

// Sets visibility without asking the gate, so a later checkOpen() can overrule it for entries with
// a sys_id. Returns false when the id has no panel button.
bool HudMapButtons::setPanelEntryShown(int id, bool shown) {
  const auto& two = RightTopMenu_TWO();
  for (size_t i = 0; i < two.size(); ++i) {
    if (two[i].id != id) continue;
    auto it = btnTable_.find(i + 1);
    if (it == btnTable_.end()) return false;
    if (it->second->isVisible() != shown) {
      it->second->setVisible(shown);
      updateBtnPanel();
    }
    return shown;
  }
  return false;
}

// The widget parameter remembers which badge id is bound, so the old one can be released without
// the caller knowing it. Unbinding has to come before binding, and a redId of 0 only releases.
void HudMapButtons::rebindBadge(qv::Widget* btn, const char* child, const char* param, int redId) {
  if (!btn) return;
  qv::Widget* node = btn->getChild(child);
  const int before = static_cast<int>(btn->getIntParam(param));
  if (node && before > 0 && host_.unbindBadge) host_.unbindBadge(before, node);
  if (node && redId > 0 && host_.bindBadge) host_.bindBadge(redId, node);
  btn->setIntParam(param, node ? redId : 0);
}

void HudMapButtons::refreshButton(qv::Widget* btn, const MenuEntry* entry, int idx) {
  if (!btn || !entry) return;
  btn->setVisible(true);
  std::string path = entry->icon;
  // From the eighth server day this entry changes to its second icon. resetItemImg() may still put
  // the feature's own picture over it.
  if (entry->id == MOUDLE_KFHD && host_.serverDay && host_.serverDay() > 7) path = entry->next_icon;
  resetItemImg(entry->id, btn, path);
  // A button taken over by another entry drops the caption of the one before.
  if (qv::Widget* lab = btn->getChild("lab"))
    lab->setText(host_.featureCaption ? host_.featureCaption(entry->id).value_or("") : std::string());
  btn->setStringParam("viewName", entry->viewName);
  btn->setIntParam("sys_id", entry->sys_id);
  btn->setIntParam("id", entry->id);
  btn->setIntParam("idx", idx);
  // The handler keeps the widget, not the entry; onTap() reads the parameters at the time of the
  // tap and so follows whichever entry the button shows then.
  if (host_.bindClick) host_.bindClick(btn, [this, btn](const qv::EventArgs&) { onTap(btn); });
  // An entry that moves to another slot leaves its badges on the button it
  // had first: unbinding them there later would unbind them here.
  if (auto was = saveMainBtns_.find(entry->id); was != saveMainBtns_.end() && was->second != btn) {
    rebindBadge(was->second, "effectNode1", "red1", 0);
    rebindBadge(was->second, "effectNode2", "red2", 0);
  }
  rebindBadge(btn, "effectNode1", "red1", entry->red_id);
  rebindBadge(btn, "effectNode2", "red2", entry->red_id2);
  // A button shows one entry: an entry that moved on no longer names it.
  std::erase_if(saveMainBtns_, [&](const auto& kv) { return kv.second == btn && kv.first != entry->id; });
  saveMainBtns_[entry->id] = btn;
  decorateCountdown(btn, entry->sys_id);
}

void HudMapButtons::decorateCountdown(qv::Widget* btn, int sysId) {
  if (isCountdownFeature(sysId)) {
    // The two countdown widgets are created once and kept across refreshes of the same button.
    if (!btn->getChild("labelBg")) {
      auto& wm = qv::WidgetManager::getSingleton();
      const float x = btn->getWidth() / 2 + 3, y = -5;
      qv::Widget* bg = wm.createWidget("Picturebox", "labelBg");
      bg->setPicture("main_tips_bg.png");
      bg->setSize(55, 15);
      bg->setPosition(x, y);
      btn->addChildWidget(bg);
      qv::Widget* lab = wm.createWidget("Label", "timelab");
      lab->setPosition(x, y);
      btn->addChildWidget(lab);
    }
    std::erase_if(actBtns_, [&](const auto& kv) { return kv.second == btn && kv.first != sysId; });
    actBtns_[sysId] = btn;
    btn->setOrder(999);
    return;
  }
  for (const char* name : {"labelBg", "timelab"})
    if (qv::Widget* w = btn->getChild(name)) w->destroy();
  // Dropping the button from actBtns_ keeps a countdown from being written to a button that now
  // shows another feature.
  std::erase_if(actBtns_, [&](const auto& kv) { return kv.second == btn; });
  btn->setOrder(0);
}

// The feature's own picture wins over the given path, and the path over the table's icon. Without
// a path, the entry is found through the idx stored on the button.
void HudMapButtons::resetItemImg(int id, qv::Widget* btn, std::optional<std::string> path) {
  if (!btn) btn = getBtnNodeById(id);
  if (!btn) return;
  if (qv::Widget* name = btn->getChild("name")) name->setVisible(false);
  if (!path) {
    const MenuEntry* e = entryOfIdx(id, static_cast<int>(btn->getIntParam("idx")));
    path = e ? e->icon : std::string();
  }
  if (host_.featurePicture)
    if (auto own = host_.featurePicture(id)) path = *own;
  btn->setPicture(*path);
}

qv::Widget* HudMapButtons::getBtnNodeById(int id) const {
  auto it = saveMainBtns_.find(id);
  return it == saveMainBtns_.end() ? nullptr : it->second;
}

std::string HudMapButtons::pageLink(const MenuEntry& entry) const {
  if (entry.all_reds.empty()) return entry.link;
  int page = 1;
  for (size_t i = 0; i < entry.all_reds.size(); ++i) {
    if (host_.badgeLit && host_.badgeLit(entry.all_reds[i])) {
      page = static_cast<int>(i) + 1;
      break;
    }
  }
  // Pages stop at 5. For sys_id 2300 with its third badge the first one lit, the link is
  // "@use,3,2300,3"; with none lit it ends in 1.
  page = std::min(page, 5);
  return "@use,3," + std::to_string(entry.sys_id) + "," + std::to_string(page);
}

void HudMapButtons::onTap(qv::Widget* btn) {
  if (!btn) return;
  const int sysId = static_cast<int>(btn->getIntParam("sys_id"));
  const int id = static_cast<int>(btn->getIntParam("id"));
  const int idx = static_cast<int>(btn->getIntParam("idx"));
  const std::string viewName = btn->getStringParam("viewName");
  // Reported before the gate is asked, so a tap on a closed feature counts as well.
  if (host_.tapped) host_.tapped(sysId);
  if (!host_.isOpen || !host_.isOpen(sysId, true)) return;
  const MenuEntry* entry = entryOfIdx(id, idx);
  if (!entry) return;
  // The first kind of target an entry has is used and the rest are ignored: children, then link,
  // then the special case, then openFunc, then the window name.
  if (!entry->child.empty()) {
    const engine::Vec2 at = btn->getWorldCenter();
    if (host_.openMenu) host_.openMenu(entry->child, viewName, at.x, at.y);
    return;
  }
  if (!entry->link.empty()) {
    if (host_.followLink) host_.followLink(pageLink(*entry));
    return;
  }
  if (entry->id == MOUDLE_LZMB) {
    const bool heritage = host_.featurePicture && host_.featurePicture(MOUDLE_LZMB);
    if (host_.followLink) host_.followLink(heritage ? "@use,3,1704,4" : "@use,3,1703,3");
    return;
  }
  if (!entry->openFunc.empty()) {
    if (host_.openFunc) host_.openFunc(entry->openFunc);
  } else if (!viewName.empty() && host_.openView) {
    host_.openView(viewName);
  }
}

}  // namespace game
