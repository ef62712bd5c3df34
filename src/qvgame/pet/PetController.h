// The combat pet feature: the client's copy of the pet (PetModel), its
// messages, the pet window's rules and the success popup the whole pets and
// mounts family shares. The scene's pet objects ask the soul-name prefix of
// an owner and report a pet leaving the scene; the server's answers alone
// change the records and the own pet's state (out in the world, attack mode).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "qvgame/mvc/BaseController.h"
#include "qvgame/pet/model/PetModel.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open pet page.
class PetPage {
 public:
  virtual ~PetPage() = default;
  virtual void updateBtn() = 0;
  virtual void updateInfo() = 0;
};

// What the controller asks of the open beast-soul page.
class YinHunPage {
 public:
  virtual ~YinHunPage() = default;
  virtual void updateInfo() = 0;
};

// What the controller asks of the open beast-spirit chapter page.
class ShouLingPage {
 public:
  virtual ~ShouLingPage() = default;
  virtual void updatePage() = 0;
  virtual void showFlyAction(int64_t pos) = 0;
};

// The attribute texts of a list of {attribute set, level} pairs, each set
// scaled by its level's factor and summed per attribute.
struct SLAttrText {
  std::string names, values, full;
};

// What the controller hands the success popup.
class PetUpPopup {
 public:
  virtual ~PetUpPopup() = default;
  virtual void updateInfo(int64_t model, const std::string& nameImage, const std::string& buttonText,
                          std::optional<std::pair<float, float>> titlePos) = 0;
};

class PetController : public BaseController {
  CLIENT_CLASS(PetController, BaseController, "qvgame.pet.PetController")

 public:
  static PetController* instance();

  void ctor(int);
  void dtor() override;

  // --- server messages ---
  void pet_info(const core::NetMessage& m);
  void user_pet_data(const core::NetMessage& m);
  void yinghun_info(const core::NetMessage& m);
  void pet_skin_info(const core::NetMessage& m);
  void pet_skin_active(const core::NetMessage& m);
  void pet_beast_spirit_info(const core::NetMessage& m);
  void beast_spirit_up_result(const core::NetMessage& m);

  // --- the own pet ---
  const PetRecord& getPetInfo() const { return model().getPetInfo(); }
  const std::array<int64_t, 3>& getPetSkillInfo() const { return model().getPetSkillInfo(); }
  int64_t getAttMode() const { return petMode_; }
  int64_t petRoleId() const { return roleId_; }
  bool isAcitive() const { return roleId_ > 0; }
  // Asks the server for another attack mode while the pet is out; the mode
  // and its tip follow the server's answer.
  void change_hero_mode(int64_t mode);
  // Calls the pet out, or sends it to rest while it is out; refused on a map
  // that forbids pets.
  void requestWar();
  // The level-up checks (reincarnation, coins), then the request.
  void requestUpLevel();
  // Activates a passive (1..3): the VIP level and the item it needs are checked first.
  // The activation tip's answer for a passive: the item's way to get it when
  // the bag is short, else the request (the server judges VIP and yuanbao).
  void requestPassive(int passive);
  // The pet guide's first activation: the level-up that activates, then the call-out.
  void requestFirstActivation();
  // Opens the success popup (when not open) and hands it the values.
  void showUpView(int64_t model, const std::string& nameImage = "", const std::string& buttonText = "",
                  std::optional<std::pair<float, float>> titlePos = std::nullopt);
  const PetSoulRecord& getYingHunData() const { return model().getYingHunData(); }

  // --- skins ---
  bool petIsOnHuanHua(int64_t type) const;
  std::pair<int64_t, int64_t> getPetAndRoleAttrId(int64_t type) const;
  // The bag's stacks a skin may swallow (totems only while their display
  // setting allows them).
  std::vector<core::Value> getCanSwallowItems() const;
  // Activates a skin (its tier-1 item is checked first) or raises it a tier.
  void requestSkinLevel(int64_t type);
  // Puts a skin on the pet, or (0) takes the worn one off.
  void requestWearSkin(int64_t type);
  // Swallows the chosen bag stacks (their ids), or coins; raises the swallowing level.
  void requestSwallowItems(int64_t type, const std::vector<int64_t>& itemIds);
  void requestCoinSwallow(int64_t type);
  void requestSwallowLevel(int64_t type);

  // --- beast soul and beast spirits ---
  void requestSoulLevel();
  // Raises a chapter: refused with a tip while it is closed or at its top, or
  // with the coins' ways to get while the coins are short.
  void requestSpiritChapter(int64_t chapter);
  SLAttrText getSLAttrText(const std::vector<std::pair<int64_t, int64_t>>& keys) const;

  // --- badges ---
  bool checkRed() const;
  bool checkRed3(int passive) const;
  // The level-up button's and the beast soul's badges: never lit.
  bool checkRed2() const { return false; }
  bool checkYinHunRed() const { return false; }
  bool checkPetSwalloerRed() const;
  bool checkPetJinJieRed() const;
  bool checkPetHuanHua() const { return checkPetSwalloerRed() || checkPetJinJieRed(); }
  bool checkChapterRed(int64_t chapter) const;
  bool checkShowLingRed() const;
  // The beast-spirit gate (reincarnation 18 and a tier-10 pet): (open, refusal text).
  static std::pair<bool, std::string> checkSLOpen();

  // --- for the scene's pet objects (answers without a made feature too) ---
  static std::string getShouHunPreName(int64_t ownerId);
  static std::string getPlayerPetName(int64_t ownerId, const std::string& name);
  // A pet left the scene: the own pet is no longer out.
  static void destroyPet(int64_t petId, int64_t hp);
  // The summoning effect of the own pet is never played.
  static bool getCallheroIng() { return false; }

  PetModel& model() const;

 private:
  PetModel* modelOrNull() const;
  void refreshPage(bool buttons, bool info);
  void loadTables();

  int64_t roleId_ = 0;
  int64_t petMode_ = 0;
};

}  // namespace game
