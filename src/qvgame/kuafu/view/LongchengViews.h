// The Dragon City guild war's windows: the page with the occupying guild,
// its leaders' figures, the next war and the way in; the award window; the
// result window that the war's end opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/kuafu/model/kuafuModel.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class LongchengView : public BaseView {
  CLIENT_CLASS(LongchengView, BaseView, "qvgame.kuafu.view.LongchengView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LongchengView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // The next war's start as the page writes it, at a server time.
  static std::string nextStartText(double now);
  void drawMember(int64_t roleId);

 private:
  void drawRecord();
};

class LongchengAward : public BaseView {
  CLIENT_CLASS(LongchengAward, BaseView, "qvgame.kuafu.view.LongchengAward")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LongchengAward.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

class LongchengJiesuan : public BaseView {
  CLIENT_CLASS(LongchengJiesuan, BaseView, "qvgame.kuafu.view.LongchengJiesuan")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LongchengJiesuan.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateView(const std::string& winGuild);
  void tick();
  // The ranking as shown: the winner first, the others by score.
  static void sortRanking(std::vector<DragonCityRankEntry>& list, const std::string& winGuild);
  bool won() const { return won_; }

 private:
  int64_t count_ = 10;
  bool won_ = false;
};

}  // namespace game
