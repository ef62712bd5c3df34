// The instance feature's hooks into the shared floor and the hosting features.
#include "core/UI.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/tipBuffFC.h"
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(fuben) {
  // Anyone's temporary pick-ups go to the open instance panel.
  GlobalHooks::moduleInfo().add([](int64_t type, const core::Value& record) {
    if (type == GameConsts::MODULE_TYPE::MODULE_TYPE_TMP_PICK_UP_ITEM_INFO) fubenController::updateZRSDData(record);
  });
  // An open kill notice shows the new kill time in place.
  TipHooks::updateOpenKillNotice().set([](double killTime, std::optional<double> power) {
    auto* open = dynamic_cast<tipBuffFC*>(core::UI::instance().getOpenedUI("tipBuffFC"));
    if (open) open->updateInfo(killTime, power);
    return open != nullptr;
  });
}

}  // namespace game
