/*
 * Shows the bonus line for the player's VIP level. active draws it once and then listens for
 * player data changes, redrawing when the changed attribute is the VIP level; the button opens the
 * bonus table unless it is already open.
 */
#include "qvgame/fuben/view/mainHoodMap.h"

#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hook/HookController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainHoodMap", mainHoodMap);
CLIENT_REGISTER_UI("mainHoodMap", {.filename = "qvgame.fuben.view.mainHoodMap", .ctrl = "fubenController"});

void mainHoodMap::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainHoodMap.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_check", [](BaseView&, const qv::EventArgs&) {
                                               auto& ui = core::UI::instance();
                                               if (!ui.isOpened("HookVipView")) ui.open("HookVipView");
                                             }}});
}

std::string mainHoodMap::bonusText(int64_t vipLevel) {
  // Levels count from 1 and the table from 0, so level 3 reads entry 2. Testing for at least 1
  // first keeps a negative level from becoming a huge unsigned index. A level past the table's end
  // gives an empty line too.
  const auto& t = HookConsts::HOOK_VIPEXP();
  return vipLevel >= 1 && static_cast<size_t>(vipLevel) <= t.size() ? t[static_cast<size_t>(vipLevel - 1)] : "";
}

void mainHoodMap::active(const ViewArgs& args) {
  mainBaseView::active(args);
  showBonus();
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const core::Value& e) {
    auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(e.get("key").asInt()));
    if (it != AttributeConsts::ATTR_DATA_LIST.end() && it->second == "vipLevel") showBonus();
  });
}

void mainHoodMap::showBonus() {
  if (qv::Widget* l = widget("s_vipextra")) l->setText(bonusText(MainPlayData::instance().getVip()));
}

}  // namespace game
