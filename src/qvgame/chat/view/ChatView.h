// The chat window: a panel over the main screen with the list buttons (all,
// world, guild, team, nearby, private, system, messages), one list of lines
// at a time, the input row (voice, input, more, send), the private partner
// and the clear button. It shows what the chat controller hands it, keeps
// the input's pieces and the private partner, and checks the player's right
// to speak before a line goes out.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/chat/ChatController.h"
#include "qvgame/chat/ChatInput.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class ChatView : public BaseView, public ChatWindowApi, public ChatVoiceView {
  CLIENT_CLASS(ChatView, BaseView, "qvgame.chat.view.ChatView")

 public:
  static constexpr double kClearBlock = 10;
  // The playing badge's frames change every 0.2 s; the recording mark pulses
  // from 0.7 of its size to its full size and back, 0.4 s each way.
  static constexpr double kBadgeFrame = 0.2;
  // The panel's slide in and out.
  static constexpr float kSlide = 0.2f;
  static constexpr float kPulseSmall = 0.7f, kPulseHalf = 0.4f;
  static std::string badgePicture(int frame);
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void addAllGlobalEventHandler() override;

  // --- the controller's calls ---
  void addItem(const ChatLine& line) override;
  void addChannelStrPrivate(const std::string& name, int64_t id) override;
  void privateChat(const std::string& name, int64_t id) override;
  std::optional<std::string> selectList(int list) override;
  void addPiece(const std::string& markup) override;
  void togglePanel() override;
  void slideIn() override;
  bool panelOut() const override { return panelOut_; }
  // The panel is out and its slide has ended.
  bool panelInPlace() const;
  int currentList() const override { return current_; }
  void onPlayYuyin(const std::string& file) override;
  void stopYunyin(const std::string& file) override;
  void sendTalk(const std::string& words) override;
  void initKuafuBtn() override;

  // --- state read by tests ---
  int speakableList() const { return speakable_; }
  const std::pair<std::string, int64_t>& partner() const { return partner_; }
  const std::string& playingFile() const { return playing_; }
  // The rows the list shows now (a scrolled-back list takes no new ones).
  const std::deque<ChatLine>& shownRows() const { return rows_; }
  // The lists shown on this server (a cross server shows fewer).
  std::vector<int> shownLists() const;
  const std::vector<std::pair<std::string, int64_t>>& partners() const { return partners_; }
  void addPrivateList(const std::string& name, int64_t id);
  bool partnerPopShown() const;
  // A row of the partner popup tapped: that player becomes the partner.
  void onPartnerRow(size_t index);
  void onUpdate(double dt) override;

  void onSend();
  void onClear();

 private:
  void showList(int list);
  // Whether the list rests at its newest row (the player has not scrolled back).
  bool atNewest() const;
  // Up to `most` lines that came since the shown rows move into the list.
  void takeQueued(size_t most);
  void redrawRows(bool toNewest);
  void onRowTapped(const std::string& value, int64_t channel, int64_t rumorId = 0);
  // The partner popup: a row per partner, growing up to its last shown row.
  void drawPartnerPop();
  void togglePartnerPop();
  void moveTag(int list);
  void animateBadge(double dt);
  void slidePanel();
  void fillRow(const qv::EventArgs& e);
  std::optional<std::string> restriction() const;
  bool hasPartner() const { return !partner_.first.empty() || !partners_.empty(); }
  static double now();

  int current_ = 0;
  int speakable_ = 1;
  bool panelOut_ = false;
  ChatInput input_;
  std::pair<std::string, int64_t> partner_;
  std::vector<std::pair<std::string, int64_t>> partners_;
  double lastClear_ = -1e9;
  std::string playing_;
  std::optional<engine::Vec2> home_;
  int badgeFrame_ = 3;
  double badgeTime_ = 0;
  std::deque<ChatLine> rows_;
  std::vector<engine::Vec2> buttonPlaces_;
};

}  // namespace game
