/*
 * Resolves model and effect ids to their presentation rows. Frames and effects try the exact id
 * first and then a second id derived from it by arithmetic, so one shared row can serve many
 * variants; the other getters are plain lookups.
 */
#include "config/ModelData.h"

#include "platform/base/Error.h"

namespace ConfigManager {

namespace {
core::Value key(int64_t v) { return core::Value(static_cast<long long>(v)); }
}  // namespace

// For 2050321 the sex digit is 1 and the profession digit 3, which gives 2050351; the tier digit 2
// is replaced by 5. An id outside that range, such as 1234567, becomes 1234000.
int64_t frameFamilyId(int64_t resId) {
  if (resId / 1000 == 2050) {
    const int64_t sex = resId % 10, profession = resId % 1000 / 100;
    return 2050000 + profession * 100 + 50 + sex;
  }
  return resId / 1000 * 1000;
}

core::Value getFrame(int64_t resId) {
  core::Value own = getConfig("frame", key(resId));
  if (!own.isNil()) return own;
  return getConfig("frame", key(frameFamilyId(resId)));
}

core::Value getResFrameConfig(const core::Value& resId) {
  if (resId.isNil()) platform::raise("resId is nil!");
  return getFrame(resId.asInt());
}

core::Value getFrameEx(const core::Value& resId) { return getConfig("frameEx", resId); }
core::Value getFrameExEx(const core::Value& resId) { return getConfig("frameExEx", resId); }

core::Value getEffect(int64_t effectId) {
  core::Value own = getConfig("effect", key(effectId));
  if (!own.isNil()) return own;
  // Integer division drops the last two digits, so effect 1203 falls back to row 12.
  return getConfig("effect", key(effectId / 100));
}

core::Value getDress(const core::Value& dressId) { return getConfig("dress", dressId); }
core::Value getArmsModel(const core::Value& modelId) { return getConfig("arms_model", modelId); }
core::Value getWing(const core::Value& modelId) { return getConfig("wing", modelId); }
core::Value getMount(const core::Value& modelId) { return getConfig("mount_model", modelId); }
core::Value getTitle(const core::Value& titleId) { return getConfig("title", titleId); }
core::Value getPetGunLight(const core::Value& petModelId) { return getConfig("pet_gun_light", petModelId); }

}  // namespace ConfigManager
