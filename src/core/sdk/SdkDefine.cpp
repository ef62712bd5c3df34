/*
 * Builds the voice-chat folder path once, on the first call, and reuses it.
 */
#include "core/sdk/SdkDefine.h"

#include "platform/engine/FileUtils.h"

namespace core::sdk::SdkDefine {

std::string ChatVoicePath() {
  static const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "lumespeech";
  return path;
}

}  // namespace core::sdk::SdkDefine
