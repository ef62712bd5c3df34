// The hook sub-controller on a lost connection: the current map's record
// remembers a loss that came during auto-battle, and the next map entry's
// fresh record has forgotten it.
#include <gtest/gtest.h>

#include "core/base/Runtime.h"
#include "qvgame/scene/subcontroller/OnHookController.h"

namespace {

TEST(OnHookControllerDisconnect, TheRecordRemembersALossDuringAutoBattleUntilTheNextEntry) {
  struct Case {
    const char* what;
    bool entered;
    bool autoBattle;
    bool remembered;
  };
  const Case cases[] = {
      {"before the first map entry", false, false, false},
      {"auto-battle off", true, false, false},
      {"auto-battle on", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::Runtime::rebuild();
    auto hook = core::create<game::OnHookController>();
    if (c.entered) {
      hook->enterScene();
      hook->getModel()->setAutoBattle(c.autoBattle);
    }
    hook->disconnect();
    if (!c.entered) {
      EXPECT_EQ(hook->getModel(), nullptr);
      continue;
    }
    EXPECT_EQ(hook->getModel()->getIsDisconnect(), c.remembered);
    hook->enterScene();
    EXPECT_FALSE(hook->getModel()->getIsDisconnect()) << "the next map's record kept the loss";
  }
  core::Runtime::rebuild();
}

}  // namespace
