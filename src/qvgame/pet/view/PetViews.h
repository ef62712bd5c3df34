// The pet window ("petBaseView") with its pet page ("PetView"), and the
// success popup ("petUpView") the pets and mounts family shares. The pages
// only show the pet controller's state and send its requests; the records
// change when the server answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class petBaseView : public BaseMidView {
  CLIENT_CLASS(petBaseView, BaseMidView, "qvgame.pet.view.petBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseMidView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

class PetView : public BaseView, public PetPage {
  CLIENT_CLASS(PetView, BaseView, "qvgame.pet.view.PetView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;

  void updateBtn() override;
  void updateInfo() override;
  int64_t shownTier() const { return curShowJie_; }

  void onWar(const qv::EventArgs&);
  void onAtt(const qv::EventArgs&);
  void onFloor(const qv::EventArgs&);
  void onUp(const qv::EventArgs&);
  void onLeft(const qv::EventArgs&);
  void onRight(const qv::EventArgs&);
  void onSkill(int passive);
  void onActivate(const qv::EventArgs&);
  bool needsActivation() const { return needActive_; }
  // The activation tip a passive not yet active opens.
  static ActiveTip passiveTip(int passive, const core::Value& row);

 private:
  int64_t petLevel() const;
  void showGuide();
  void updatePassives();
  void updateCost();
  void updateStars(int64_t stars);
  void drawModel();
  PetController* ctrl() const { return PetController::instance(); }
  std::optional<int64_t> jie_;
  int64_t curShowJie_ = 1;
  bool needActive_ = false;
};

class petUpView : public BaseView, public PetUpPopup {
  CLIENT_CLASS(petUpView, BaseView, "qvgame.pet.view.petUpView")

 public:
  static constexpr double kLifeSeconds = 5;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updateInfo(int64_t model, const std::string& nameImage, const std::string& buttonText,
                  std::optional<std::pair<float, float>> titlePos) override;
  void onClose(const qv::EventArgs&) { close(); }
  int64_t shownModel() const { return model_; }

 private:
  int64_t model_ = 0;
  bool closing_ = false;
};

}  // namespace game
