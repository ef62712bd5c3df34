// The chat's hooks into the HUD: the chat strip opens the chat window, talks by voice
// on a channel, and puts the keyboard away.
#include "qvgame/chat/ChatController.h"
#include "qvgame/chat/ChatUtil.h"
#include "qvgame/chat/constData/ChatConst.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

CLIENT_HOOKS(chatHud) {
  HudHooks::openChat().set([] { ChatController::instance().showChatWin(); });
  HudHooks::talkChannel().set([](int channel) { return ChatController::instance().selectChannel(channel); });
  HudHooks::talkStarted().set([](const qv::EventArgs& a) { ChatController::instance().onStartLuYin(a); });
  HudHooks::talkMoved().set([](const qv::EventArgs& a) { ChatController::instance().onCanceLuYin(a); });
  HudHooks::talkEnded().set([](const qv::EventArgs& a) { ChatController::instance().onEndLuYin(a); });
  HudHooks::closeKeyboard().set([] { ChatUtil::closeKeyboard(); });
  HudHooks::voiceMarker().set([] { return std::string(ChatConst::YUYIN_BS); });
  HudHooks::channelColour().set([](int64_t channel) {
    auto colour = ChatConst::ChatChannelColor().find(channel);
    return colour == ChatConst::ChatChannelColor().end() ? std::string() : colour->second;
  });
}

}  // namespace game
