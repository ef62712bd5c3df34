// The role creation screen: six heads (three jobs, two sexes) with the
// figure, the job picture and two skills of the chosen one, a random name
// that can be drawn again or typed over, and the enter button that asks the
// server to create the role (or, on servers open 4 days or more, asks for an
// invitation code first).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Weak.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class LoginCreateRoleNew : public BaseView {
  CLIENT_CLASS(LoginCreateRoleNew, BaseView, "qvgame.login.view.LoginCreateRoleNew")

 public:
  static constexpr int kNameLength = 7;

  static void declareClassValues(core::ClassValues& v);
  void ctor();
  void active(const ViewArgs& args) override;
  void deactive() override;

  // Widget events.
  void onRandomName(const qv::EventArgs&);
  void onEnter(const qv::EventArgs&);
  void onBack(const qv::EventArgs&);
  void onHead(const qv::EventArgs& e);
  void onNameClicked(const qv::EventArgs&);
  void onSkillIcon(const qv::EventArgs&) {}

  // Chooses head 1 to 6 and refreshes the choice.
  void chooseHead(int head);
  void refreshChoice();

  int job() const { return job_; }
  int sex() const { return sex_; }
  int headIndex() const { return (job_ - 1) * 2 + sex_; }
  int displayKey() const { return job_ * 10 + sex_; }
  int64_t wireLook() const { return wireLookOf(job_, sex_); }
  // The figure node of a head, or nullptr while it has none.
  qv::Widget* figure(int head) const;

  // The look the server takes for a job (1 to 3) and sex: the Taoist is 4 there.
  static int64_t wireLookOf(int job, int sex);
  // A random name for a sex, drawn from the name tables.
  static std::string randomName(int sex);
  // The characters of `text` that a label of this view's name style draws
  // with some width, in order.
  std::string cleanName(const std::string& text);

 private:
  int job_ = 1;
  int sex_ = 1;
  double lastSend_ = 0;
  bool sent_ = false;
  std::map<int, engine::Weak<qv::Widget>> figures_;
};

}  // namespace game
