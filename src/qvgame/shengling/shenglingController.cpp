/*
 * Reads a holy spirit's holder out of a shared system record and words it for display. spirit()
 * looks the record up anew on every call and holderText() formats the result, so a view only has
 * to draw again when the record changes.
 */
#include "qvgame/shengling/shenglingController.h"

#include "core/net/NetMessage.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::shengling, {.dic = "shengling",
                                             .ctrl = "shenglingController",
                                             .model = "shenglingModel",
                                             .protocol = std::vector<int64_t>{38501}});
CLIENT_REGISTER_CONTROLLER("qvgame.shengling.shenglingController", shenglingController);
CLIENT_REGISTER_MODEL("qvgame.shengling.model.shenglingModel", shenglingModel);

shenglingController* shenglingController::instance() {
  return Globals::instance().as<shenglingController>("shenglingController");
}

void shenglingController::ctor(int) { bindSocketHandler("shengling_info", &shenglingController::shengling_info); }

shenglingController::Spirit shenglingController::spirit(int64_t n) {
  const core::Value rec = SystemData::instance().getSystemInfo(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_HOLYSPIRIT);
  const core::Value ints = rec.get("IntValues"), strs = rec.get("StrValues");
  Spirit s;
  // One list holds three blocks ten apart: spirit 3 has its holder at 3, level at 13 and server at
  // 23. The name is keyed by the holder, not by n. A vacant spirit, or a missing number, keeps the
  // defaults of level 1 and server 1.
  s.holder = ints.get(n).asInt();
  if (s.holder <= 0) {
    s.holder = 0;
    return s;
  }
  if (ints.get(n + 10).isNumber()) s.level = ints.get(n + 10).asInt();
  if (ints.get(n + 20).isNumber()) s.server = ints.get(n + 20).asInt();
  s.name = strs.get(s.holder).toText();
  return s;
}

std::string shenglingController::holderText(const Spirit& s) {
  if (s.holder <= 0) return "虚位以待";
  return "S." + std::to_string(s.server) + s.name;
}

}  // namespace game
