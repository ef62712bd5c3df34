// The noble rank: the own level the server reports (other players' levels
// go to their scene objects), the badge, its combat power, and the page that
// asks for the next level.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace core {
struct NetMessage;
}

namespace game {

class jueweiModel : public BaseModel {
  CLIENT_CLASS(jueweiModel, BaseModel, "qvgame.juewei.model.jueweiModel")

 public:
  void ctor() { level = 0; }
  void dtor() override { level = 0; }
  int64_t level = 0;
};

// The noble page, told when the own level changes while it is open.
struct JueweiPage {
  virtual ~JueweiPage() = default;
  virtual void updateAll() = 0;
};

class jueweiController : public BaseController {
  CLIENT_CLASS(jueweiController, BaseController, "qvgame.juewei.jueweiController")

 public:
  static jueweiController* instance();
  void ctor(int);
  void dtor() override;

  void user_noble_info(const core::NetMessage& m);

  int64_t getJueWeiLevel() const;
  // The top level: the number of rows of the noble table.
  static int64_t maxLevel();
  // The record of a level for the player's job column; nil when none.
  static core::Value levelRecord(int64_t level);
  bool checkRed() const;
  int64_t getJueWeiFight() const;
  // Opens the rise popup (or refills an open one) for a rise from `oldLevel`.
  void showUpView(int64_t oldLevel);

 private:
  jueweiModel* modelOrNull() const;
};

}  // namespace game
