#include "qvgame/boss/constData/bossConst.h"

#include "config/ItemData.h"

namespace game::bossConst {

Need getNeedItem(const core::Value& row, const std::function<int64_t(int64_t)>& held, double coins,
                 int64_t waivedUntil, int64_t now) {
  Need n;
  if (waivedUntil > now) return n;
  const int64_t item = row.get("req_itemtype").asInt(), count = row.get("req_itemtype_num").asInt();
  if (item > 0 && count > 0) {
    const int64_t have = held ? held(item) : 0;
    n.text = ConfigManager::getItemName(core::Value(static_cast<long long>(item))) + "(" +
             std::to_string(have) + "/" + std::to_string(count) + ")";
    n.enough = have >= count;
  }
  const int64_t money = row.get("req_money").asInt();
  if (money > 0) {
    if (!n.text.empty()) n.text += " ";
    n.text += std::to_string(money) + "金币";
    n.enough = n.enough && coins >= static_cast<double>(money);
  }
  return n;
}

}  // namespace game::bossConst
