// The tab strip of the tabbed window bases: the window's page rows become
// tab buttons (pageRBtn1, pageRBtn2, ... of the frame skin), and selecting a
// tab opens its page view lazily, once, and then only shows and hides it.
//
// Tab index i is row i of the window's page rows, whatever rows are left out;
// the buttons of the rows that get a tab close up in order, so the strip has
// no gaps. A row is left out while its feature is not open and it asks for
// hideNoOpen, or while its checkFunc gives false.
//
// `Page` is the page view handle (a weak view handle in the window bases): a
// page may close itself, and the strip then opens it again at its next
// selection instead of reaching for the closed one.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/RedDot/RedDotManager.h"
#include "platform/engine/Weak.h"
#include "platform/qv/Widgets.h"

namespace game {

// One page row of a window.
struct PageRow {
  std::string tilte;   // tab label; "\n" between characters gives a vertical label
  std::string uiName;  // page view opened for the tab
  int sys_id = 0;
  bool hideNoOpen = false;
  int red_dot = 0;
  int red_id = 0;
  std::function<std::pair<bool, std::string>(int index)> checkOpen{};
  std::function<std::pair<bool, std::string>()> secondCheck{};
  std::function<bool()> checkFunc{};
  std::string titlePath{};
  int group = 0, conf = 0, lang = 0;
};
using PageConfig = std::vector<PageRow>;

// The badge id a row's tab button carries (0: none): `red_dot`, else
// `red_id`. A widget carries one badge, so a row naming two ids shows its
// `red_dot`.
inline int tabBadge(const PageRow& row) { return row.red_dot ? row.red_dot : row.red_id; }

template <class Page>
class TabPages {
 public:
  struct Hooks {
    // Whether a feature id is open for the player (absent: every feature is).
    std::function<bool(int sysId)> isFeatureOpen;
    // The window's own say on a tab whose row has a feature id.
    std::function<std::optional<bool>(int index)> showPageBtn;
    // Opens the row's page view with the window as parent.
    std::function<Page(const PageRow& row, int index)> openPage;
    std::function<void(Page page, bool visible)> showPage;
    std::function<void(int index, Page page)> onChangePage;
    std::function<void(const std::string& text)> showTip;
    // Whether an opened page is still open (absent: pages stay open).
    std::function<bool(const Page& page)> pageAlive;
  };

  TabPages() = default;
  ~TabPages() {
    for (auto& [i, c] : clicks_) c.disconnect();
  }
  TabPages(const TabPages&) = delete;
  TabPages& operator=(const TabPages&) = delete;

  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Builds the tab buttons from the rows below `frame`; a second call
  // rebuilds them in place (one binding per button, the open pages kept).
  void initPage(qv::Widget* frame, const PageConfig& rows) {
    rows_ = rows;
    frame_ = frame;
    for (auto& [i, c] : clicks_) c.disconnect();
    clicks_.clear();
    pageBtns.clear();
    if (!frame) return;
    // Slot positions of the strip, so the kept buttons close up.
    std::vector<engine::Vec2> slots;
    for (size_t i = 1; i <= rows_.size(); ++i) {
      if (qv::Widget* b = button(static_cast<int>(i))) slots.push_back(b->getPosition());
    }
    size_t slot = 0;
    for (size_t k = 0; k < rows_.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      qv::Widget* btn = button(i);
      if (!btn) continue;
      const PageRow& row = rows_[k];
      pageBtns[i] = btn;
      btn->setText(row.tilte);
      // The tab shows the badge of its row: `red_dot`, or `red_id` where the
      // row names that one (a row naming both with one id binds it once).
      if (btn->hasParam("red_dot")) core::unBandRedDot(static_cast<int64_t>(btn->getIntParam("red_dot")), btn);
      btn->removeParam("red_dot");
      if (const int badge = tabBadge(row)) {
        btn->setIntParam("red_dot", badge);
        core::NodeBindRedDot(badge, btn);
      }
      const bool kept = hasTab(i);
      btn->setVisible(kept);
      if (kept && slot < slots.size()) btn->setPosition(slots[slot++]);
      if (auto* r = dynamic_cast<qv::Checkbox*>(btn)) r->setChecked(i == curSelcetIndex);
      clicks_[i] = btn->subscribeEvent("Clicked", [this, i](const qv::EventArgs&) {
        selectPage(i);
        return true;
      });
    }
  }

  // Whether row i gets a tab at all.
  bool hasTab(int i) const {
    if (i < 1 || i > static_cast<int>(rows_.size())) return false;
    const PageRow& row = rows_[i - 1];
    if (row.checkFunc && !row.checkFunc()) return false;
    if (row.hideNoOpen && row.sys_id && !featureOpen(i)) return false;
    return true;
  }

  // Selects tab i; false when a check refused it (its text shown as a tip).
  bool selectPage(int i) {
    if (!hasTab(i)) {
      restoreChecks();
      return false;
    }
    const PageRow& row = rows_[i - 1];
    auto refuse = [this](const std::string& text) {
      if (!text.empty() && hooks_.showTip) hooks_.showTip(text);
      restoreChecks();
      return false;
    };
    if (row.sys_id && !featureOpen(i)) return refuse("");
    if (row.checkOpen) {
      auto [ok, text] = row.checkOpen(i);
      if (!ok) return refuse(text);
    }
    if (row.secondCheck) {
      auto [ok, text] = row.secondCheck();
      if (!ok) return refuse(text);
    }
    forgetClosedPages();
    const int previous = curSelcetIndex;
    if (previous != i) {
      auto it = pageUIs.find(previous);
      if (it != pageUIs.end() && hooks_.showPage) hooks_.showPage(it->second, false);
    }
    // Tabs that name the same page view share it.
    auto it = pageUIs.find(i);
    if (it == pageUIs.end()) {
      for (const auto& [j, page] : pageUIs) {
        if (rows_[j - 1].uiName == row.uiName && !row.uiName.empty()) {
          it = pageUIs.emplace(i, page).first;
          break;
        }
      }
    }
    if (it != pageUIs.end()) {
      if (hooks_.showPage) hooks_.showPage(it->second, true);
    } else if (hooks_.openPage) {
      it = pageUIs.emplace(i, hooks_.openPage(row, i)).first;
    }
    curSelcetIndex = i;
    restoreChecks();
    if (qv::Widget* f = frame_.get()) {
      if (qv::Widget* title = f->getChild("imgTitlePath")) {
        title->setVisible(!row.titlePath.empty());
        if (!row.titlePath.empty()) title->setPicture(row.titlePath);
      }
    }
    if (hooks_.onChangePage) hooks_.onChangePage(i, it != pageUIs.end() ? it->second : Page{});
    return true;
  }

  const PageConfig& rows() const { return rows_; }

  std::map<int, Page> pageUIs;
  std::map<int, qv::Widget*> pageBtns;
  int curSelcetIndex = 0;

 private:
  void forgetClosedPages() {
    if (!hooks_.pageAlive) return;
    std::erase_if(pageUIs, [this](const auto& entry) { return !hooks_.pageAlive(entry.second); });
  }
  qv::Widget* button(int i) const {
    qv::Widget* f = frame_.get();
    return f ? f->getChild("pageRBtn" + std::to_string(i)) : nullptr;
  }
  bool featureOpen(int i) const {
    if (hooks_.showPageBtn) {
      if (auto say = hooks_.showPageBtn(i)) return *say;
    }
    const int id = rows_[i - 1].sys_id;
    return !hooks_.isFeatureOpen || hooks_.isFeatureOpen(id);
  }
  // The selected tab's button checked, the others not (a refused tap leaves
  // the strip as it was).
  void restoreChecks() {
    for (auto& [j, b] : pageBtns) {
      if (auto* r = dynamic_cast<qv::Checkbox*>(b)) r->qv::Checkbox::setChecked(j == curSelcetIndex);
    }
  }

  PageConfig rows_;
  engine::Weak<qv::Widget> frame_;
  Hooks hooks_;
  std::map<int, qv::EventConnection> clicks_;
};

}  // namespace game
