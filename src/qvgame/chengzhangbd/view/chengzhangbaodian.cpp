/*
 * Builds the goal pages once per activation and the chosen page's ways at each page change. Page
 * items, guide calls and the opening of the window all go through choosePage, which updates
 * picture, colours and marks, loads the page's table into ways_ and has fillWays rebuild the
 * right-hand list. A way's button carries only its number, which jump looks up in ways_ again.
 */
#include "qvgame/chengzhangbd/view/chengzhangbaodian.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/chengzhangbd/chengzhangbdController.h"
#include "qvgame/chengzhangbd/constData/chengzhangbdConst.h"
#include "qvgame/global/TransportUtil.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.chengzhangbd.view.chengzhangbaodian", chengzhangbaodian);
CLIENT_REGISTER_UI("chengzhangbaodian", {.filename = "qvgame.chengzhangbd.view.chengzhangbaodian",
                                         .ctrl = "chengzhangbdController",
                                         .order = core::UI_ORDER_FRAME,
                                         .sys_id = static_cast<int>(chengzhangbdConst::kFeature)});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void chengzhangbaodian::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/chengzhangbaodian.ui");
  v.set("UI_BASE_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "变    强");
}

void chengzhangbaodian::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  auto* list = dynamic_cast<qv::ListView*>(widget("s_lv1"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (list && templ) {
    list->removeAllItems();
    for (int64_t p = 1; p <= chengzhangbdController::pageCount(); ++p) {
      qv::Widget* item = templ->clone("page" + num(p));
      list->pushBackCustomItem(item);
      item->setVisible(true);
      // A page has no name of its own in the table; the title of its first way serves as one. The
      // ways themselves show title2.
      const Value first = chengzhangbdController::getCurPageConf(p).get(int64_t{1});
      if (qv::Widget* name = item->getChild("name")) {
        name->setText(first.get("title").toText());
        name->setTextColour(core::Color::COLOR_BTN1_S);
      }
      // Kept so that choosePage can recolour and mark the items without searching the list.
      pageItems_[p] = item;
      bindEvent(item, "Clicked", [p](BaseView& v, const qv::EventArgs&) { static_cast<chengzhangbaodian&>(v).choosePage(p); });
    }
  }
  choosePage(1);
}

void chengzhangbaodian::choosePage(int64_t page) {
  // Choosing the current page again changes nothing and does not rebuild the ways. page_ starts at
  // 0, so the first call with page 1 gets through.
  if (page == page_) return;
  // Pages count from 1 and the array from 0: page 1 reads entry 0, which is 2, and shows
  // bianqian_2.jpg. A page beyond the array keeps the picture already there.
  if (page >= 1 && page <= static_cast<int64_t>(chengzhangbdConst::kPagePictures.size()))
    if (qv::Widget* pic = widget("pic_13"))
      pic->setPicture("ui/jpg/bianqian_" + num(chengzhangbdConst::kPagePictures[static_cast<size_t>(page - 1)]) + ".jpg");
  // page_ still holds the page being left, so it must not be assigned before this. On the first
  // choice it is 0 and no item matches.
  if (auto old = pageItems_.find(page_); old != pageItems_.end())
    if (qv::Widget* n = old->second->getChild("name")) n->setTextColour(core::Color::COLOR_BTN1_S);
  if (auto now = pageItems_.find(page); now != pageItems_.end())
    if (qv::Widget* n = now->second->getChild("name")) n->setTextColour(core::Color::COLOR_BTN1_N);
  for (auto& [p, item] : pageItems_)
    if (qv::Widget* sel = item->getChild("select")) sel->setVisible(p == page);
  page_ = page;
  // Set before fillWays, which takes both the number of rows and their content from it.
  ways_ = chengzhangbdController::getCurPageConf(page);
  fillWays();
}

void chengzhangbaodian::fillWays() {
  // Counted ahead of the widget checks, so a call that finds no list counts too.
  ++rebuilds_;
  auto* list = dynamic_cast<qv::ListView*>(widget("s_lv2"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!list || !templ) return;
  list->removeAllItems();
  // Ways are numbered from 1; a page without a table has a count of 0 and leaves the list empty.
  for (size_t i = 1; i <= wayCount(); ++i) {
    const Value way = ways_.get(static_cast<int64_t>(i));
    qv::Widget* item = templ->clone("way" + num(static_cast<int64_t>(i)));
    list->pushBackCustomItem(item);
    item->setVisible(true);
    if (qv::Widget* t = item->getChild("title")) t->setText(way.get("title2").toText());
    if (qv::Widget* d = item->getChild("dest")) d->setText(way.get("dest").toText());
    const int64_t stars = way.get("star").asInt();
    // A rating of 3 shows star_1 to star_3 and hides star_4 and star_5. The hiding matters as much
    // as the showing, since the row is a clone of the template.
    for (int64_t s = 1; s <= 5; ++s)
      if (qv::Widget* star = item->getChild("star_" + num(s))) star->setVisible(s <= stars);
    bindEvent(item->getChild("btn1"), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<chengzhangbaodian&>(v).jump(i); });
  }
  list->jumpToIndex(0);
}

// Accepts the exact prefix followed by digits alone: "choosePage3" turns to page 3, while
// "choosePage" and "choosePage3x" are ignored.
void chengzhangbaodian::guideCall(const std::string& func) {
  static constexpr std::string_view kTurn = "choosePage";
  if (func.rfind(kTurn, 0) != 0 || func.size() == kTurn.size()) return;
  int64_t page = 0;
  for (char c : func.substr(kTurn.size())) {
    // The limit stops long numbers before they can overflow: for "choosePage1234" the value is 123
    // when the 4 is reached, and the call ends there.
    if (c < '0' || c > '9' || page > 100) return;
    page = page * 10 + (c - '0');
  }
  if (page >= 1 && page <= chengzhangbdController::pageCount()) choosePage(page);
}

// The way's jump row leads on; the window closes also without one.
void chengzhangbaodian::jump(size_t way) {
  // The way's link is a row key in JumplinkData, and that row's jump_id is the text to follow. A
  // missing row gives an empty text, which skips the jump.
  const Value row = ConfigManager::getConfig("JumplinkData").get(ways_.get(static_cast<int64_t>(way)).get("link").asInt());
  const std::string link = row.isTable() ? row.get("jump_id").toText() : "";
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
  close();
}

}  // namespace game
