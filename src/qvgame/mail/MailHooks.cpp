// The mailbox's hooks into the shared floor and the hosting features.
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mail/mailController.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(mail) {
  // The chat strip's tip of unread mail.
  HudHooks::chatTipsWanted()["mail"] = [] {
    const mailController* mail = mailController::instance();
    return mail && mail->getMailIsShowNotice();
  };
}

}  // namespace game
