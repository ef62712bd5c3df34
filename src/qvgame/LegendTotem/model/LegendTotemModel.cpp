/*
 * Flattens the stored card records to id and level pairs, the form the donation rules in
 * TotemRules take.
 */
#include "qvgame/LegendTotem/model/LegendTotemModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.LegendTotem.model.LegendTotemModel", LegendTotemModel);

TotemRules::Records LegendTotemModel::levels() const {
  TotemRules::Records out;
  for (const auto& [id, r] : records_) out[id] = r.level;
  return out;
}

}  // namespace game
