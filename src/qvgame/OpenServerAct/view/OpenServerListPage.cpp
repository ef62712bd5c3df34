/*
 * Extends the reward list so that opening it reports the current tab's slot as visited. active
 * asks the activity engine for the selected tab, and slotOfTab turns it into a slot through
 * indexMap.
 */
#include "qvgame/OpenServerAct/view/OpenServerListPage.h"

#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.OpenServerAct.view.OpenServerListPage", OpenServerListPage);

int OpenServerListPage::slotOfTab(int tab) {
  // Searches the map backwards from entry 1, leaving 0 free to mean no slot, which active skips.
  for (size_t s = 1; s < OpenServerActConst::indexMap.size(); ++s)
    if (OpenServerActConst::indexMap[s] == tab) return static_cast<int>(s);
  return 0;
}

void OpenServerListPage::active(const ViewArgs& args) {
  ActRewardListPage::active(args);
  ActManagerController* engine = ActManagerController::instance();
  OpenServerActController* family = OpenServerActController::instance();
  if (!engine || !family) return;
  if (const int slot = slotOfTab(engine->getCurSelectIndex(OpenServerActConst::OPENSERVER_ACT_TYPE))) family->setTheItemIsClicked(slot);
}

}  // namespace game
