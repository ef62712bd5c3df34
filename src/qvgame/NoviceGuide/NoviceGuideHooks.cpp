// The new-player guide's hooks into the shared floor and the hosting features.
#include "core/UI.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(NoviceGuide) {
  // The gameplay preview button: today's pushed gameplay, else the announced one;
  // it shows that row's picture and a tap opens the push or the preview pager.
  HudHooks::cornerRules()["checkSysPreview"] = [] {
    return NoviceController::checkPushSys() || NoviceController::getSysNoticeCfg().has_value();
  };
  // The same question for a corner entry that names the announcement's own rule.
  HudHooks::cornerRules()["check_YuGaoOpen"] = [] {
    return NoviceController::getSysTemPushData().isTable() || NoviceController::getSysNoticeCfg().has_value();
  };
  HudHooks::cornerOpenings()["openSysPreview"] = [] {
    if (const core::Value push = NoviceController::getSysTemPushData(); push.isTable())
      core::UI::instance().open("guide_wanfa_push", nullptr, {push});
    else if (const auto notice = NoviceController::getSysNoticeCfg())
      core::UI::instance().open("guide_wanfa_notice2", nullptr, {notice->row});
  };
  // The small notice of the next feature, in the corner it shares with the activity line.
  HudHooks::cornerRules()[HudHooks::kNoticeDue] = [] { return NoviceController::getCanNoticeSys().has_value(); };
  HudHooks::cornerOpenings()[HudHooks::kShowNotice] = [] { NoviceController::showSmallNoticeView(); };
  HudHooks::cornerOpenings()[HudHooks::kCloseNotice] = [] {
    if (core::UI::instance().isOpened("guide_main_notice")) core::UI::instance().close("guide_main_notice");
  };
  HudHooks::cornerPictures()[HudDefine::MOUDLE_SYS_PREVIEW] = []() -> std::optional<std::string> {
    const core::Value push = NoviceController::getSysTemPushData();
    if (push.isTable()) return push.get("icon").toText();
    if (const auto notice = NoviceController::getSysNoticeCfg()) return notice->row.get("icon").toText();
    return std::nullopt;
  };
  // Its label: "今日开启" for today's push, else when the announced one opens.
  HudHooks::cornerCaptions()[HudDefine::MOUDLE_SYS_PREVIEW] = []() -> std::optional<std::string> {
    if (NoviceController::getSysTemPushData().isTable()) return std::string("今日开启");
    if (const auto notice = NoviceController::getSysNoticeCfg())
      return notice->openTxt.empty() ? std::string("明日开启") : notice->openTxt;
    return std::nullopt;
  };
}

}  // namespace game
