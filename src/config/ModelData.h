// Presentation rows of models and effects: the frame row of a model resource
// (with its family's shared row standing in when it has none of its own), the
// extra frame tables, the effect row of an effect id (a directional variant
// falling back to its base effect) and the model rows of dresses, weapons,
// wings, mounts, titles and a pet's blade light.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// frame[id]; without a row of its own, the family's shared row: for the
// combo-strike models (id / 1000 is 2050: 2050000 + profession * 100 +
// tier * 10 + sex) the tier-5 row of the same profession and sex, for every
// other id the id with its last three digits set to 0. Nil when neither exists.
core::Value getFrame(int64_t resId);
// getFrame of an id that must be given: nil fails with "resId is nil!".
core::Value getResFrameConfig(const core::Value& resId);
core::Value getFrameEx(const core::Value& resId = core::Value());
core::Value getFrameExEx(const core::Value& resId = core::Value());
// effect[id], or the row of id / 100 (directional effects are base * 100 +
// direction), or nil.
core::Value getEffect(int64_t effectId);
core::Value getDress(const core::Value& dressId = core::Value());
core::Value getArmsModel(const core::Value& modelId = core::Value());
core::Value getWing(const core::Value& modelId = core::Value());
core::Value getMount(const core::Value& modelId = core::Value());
core::Value getTitle(const core::Value& titleId = core::Value());
core::Value getPetGunLight(const core::Value& petModelId = core::Value());

// The id whose frame row stands in for a model without one.
int64_t frameFamilyId(int64_t resId);

}  // namespace ConfigManager
