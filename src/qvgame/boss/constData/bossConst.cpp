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
    n.item = item;
    n.count = count;
  }
  const int64_t money = row.get("req_money").asInt();
  if (money > 0) {
    if (!n.text.empty()) n.text += " ";
    n.text += std::to_string(money) + "金币";
    n.enough = n.enough && coins >= static_cast<double>(money);
  }
  return n;
}

std::string levelText(int64_t level) {
  return level >= 1000 ? std::to_string(level / 1000) + "转" : std::to_string(level) + "级";
}

std::string coloured(const std::string& text, bool green) {
  return "<font color='" + std::string(green ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}

Level getNeedLevel(const core::Value& row, int64_t allLevel, int64_t vipLevel) {
  Level l;
  const int64_t need = row.get("req_level").asInt();
  const bool levelMet = allLevel >= need;
  l.plain = levelText(need);
  l.met = levelMet;
  if (row.get("type").asInt() == TYPE_VIP) {
    const int64_t vip = row.get("min_condition").asInt();
    const bool vipMet = vipLevel >= vip;
    l.plain += " VIP" + std::to_string(vip);
    l.met = levelMet && vipMet;
  }
  // The colour follows the whole condition, so green text never stands beside a refused entry.
  l.coloured = coloured(l.plain, l.met);
  return l;
}

}  // namespace game::bossConst
