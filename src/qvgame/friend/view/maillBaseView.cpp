/*
 * Sets up the tabbed window for friends and mail and picks the page to show from the opening
 * arguments.
 */
#include "qvgame/friend/view/maillBaseView.h"

#include "core/UIDefine.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.friend.view.maillBaseView", maillBaseView);
CLIENT_REGISTER_UI("maillBaseView", {.filename = "qvgame.friend.view.maillBaseView", .ctrl = "FriendController",
                                     .order = core::UI_ORDER_FRAME});

void maillBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "邮    件");
  // Pages are counted from 0 here but from 1 in selectPage(): rows[0] is page 1.
  PageConfig rows(2);
  rows[0].tilte = "好\n友";
  rows[0].uiName = "FriendView";
  rows[0].sys_id = 1100;
  rows[0].titlePath = "ui/title/maillBaseView.png";
  rows[1].tilte = "邮\n件";
  rows[1].uiName = "mailView";
  rows[1].titlePath = "ui/title/mailView.png";
  v.setTyped("PAGECONFIG", rows);
}

void maillBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  // The page already shown is not selected again; a number outside 1 to 2, such as 5, leads to
  // page 1.
  if (curSelcetIndex() != page) selectPage(page >= 1 && page <= 2 ? page : 1);
}

}  // namespace game
