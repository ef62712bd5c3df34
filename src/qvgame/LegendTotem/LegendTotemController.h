// The totem collection and the star-fate pieces. The collection: the card
// records the server sends (collection_info), which card a donation advances
// with what the bag holds, the per-type badges, the donation request
// (collection_commit). The star fate: the eighteen slots that open with the
// monster tower's floors, the worn and spare pieces, which spare pieces may
// be eaten, the stage badges, and the wear, soul-level and decompose
// requests the pages send.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/LegendTotem/TotemRules.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class LegendTotemModel;

// A star-fate pop-up, given the piece (or slot) it shows; shown again while open, it shows the newer one.
struct TotemPopup {
  virtual ~TotemPopup() = default;
  virtual void show(const core::Value& what) = 0;
};

// A page of the totem window, redrawn by the controller when its data changes.
struct TotemPage {
  virtual ~TotemPage() = default;
  virtual void updateInfo() = 0;
};

// A totem card's pop-up (its detail, its activation), drawn for card (type, index).
struct TotemCardView {
  virtual ~TotemCardView() = default;
  virtual void updateViewInfo(int64_t type, int64_t index) = 0;
};

class LegendTotemController : public BaseController {
  CLIENT_CLASS(LegendTotemController, BaseController, "qvgame.LegendTotem.LegendTotemController")

 public:
  static LegendTotemController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- the collection ---
  void collection_info(const core::NetMessage& m);
  void send_collection_commit(const std::vector<int64_t>& ids);
  // The card (type, index) a donation advances now: its id, or an empty list.
  std::vector<int64_t> dealTheData(int64_t type, int64_t index) const;
  bool checkRedDot(int64_t type) const;
  // The type to open on: the given type when it has a badge, else 1; without one, the first type with a badge.
  std::optional<int64_t> getCanJumpIndex(std::optional<int64_t> type = std::nullopt) const;
  int64_t getTheLevelByType(int64_t type) const;
  int64_t getTheActNumByType(int64_t type) const;
  // The summed attributes and the attribute ids of a type's activated cards.
  std::pair<std::map<std::string, int64_t>, std::vector<int64_t>> caculateAllAttr(int64_t type) const;
  int64_t cardLevel(int64_t id) const;
  bool donationPending() const { return donating_; }
  // The totem item types the normal bag holds at least one of.
  static std::set<int64_t> getCanDonateItemTab();
  // Opens the card detail (when it is not open) and shows card (type, index) in it.
  static void showTotemDetailView(int64_t type, int64_t index);
  // Greets a card a donation activated: only while a donation is pending, which it ends.
  void showTotemActiveView(int64_t type, int64_t index);
  // Queries by the item type of a card's own totem (type = item / 100 mod 10,
  // index = item mod 100); an item that names no card answers false or nothing.
  static core::Value getConfByTypeId(int64_t itemType);
  bool judge_isAct(int64_t itemType) const;
  bool judge_isCanAct(int64_t itemType) const;
  std::optional<int64_t> getTuTengLevel(int64_t itemType) const;
  static int64_t getTuTengQualityColor(int64_t itemType);
  int64_t getTuTengFight(int64_t itemType) const;
  static int64_t typeCount();
  static core::Value card(int64_t type, int64_t index);

  // --- the star fate ---
  // (open, open level) of the slot of a star-fate item type.
  static std::pair<bool, int64_t> getThePosIsLocked(int64_t itemType);
  static int64_t towerFloors();
  static std::map<int64_t, TotemRules::Piece> wornPieces();
  // The worn star-fate pieces' combat power (each piece's attribute set at its
  // soul level), and how many attribute sets were summed.
  static std::pair<int64_t, std::vector<int64_t>> getXMAllFight();
  static std::vector<TotemRules::Piece> bagPieces();
  // The slot rows of a stage's six slots (1..6), or the whole slot table without a stage.
  static core::Value getTheConfByType(std::optional<int64_t> stage = std::nullopt);
  // The worn records of a stage's slots that hold one, keyed by slot number; without a stage, every worn record.
  static std::map<int64_t, core::Value> getThePutOnItemByType(std::optional<int64_t> stage = std::nullopt);
  // The star-fate bag's records by grid.
  static std::map<int64_t, core::Value> getTheBagItemByType();
  // Any of the three stages has something to do.
  static bool checkXMRedDot();
  // The star-fate bag's records of a slot, largest item type first.
  static std::vector<core::Value> getTheItemByType(int64_t slot);
  // The record of the piece worn in a slot (nil when the slot is empty).
  static core::Value wornRecord(int64_t slot);
  static std::vector<TotemRules::Piece> getCanEatXingMingItems();
  static int64_t soulLevelOf(const core::Value& record);
  // The star-fate essence (the player's module data).
  static int64_t essence();
  static bool checkOnePosUp(int64_t slot);
  static bool checkXMPageRedDot(int64_t stage);
  bool checkXMResolveRedDot() const { return decompose_; }
  // Asks to wear the slot's bag piece of the highest item type (the server judges whether the slot is open);
  // false when the bag holds none.
  bool wearBest(int64_t slot);
  // A star-fate piece that just arrived in the star-fate bag: offered for wearing
  // when its slot is open and empty, or holds a piece of lower quality.
  static void updateXingMingItem(const core::Value& record);
  // Opens the replace pop-up for a worn piece's slot.
  static void showXingMingChangeTips(int64_t slot);
  // The suit tip of a stage's worn pieces, and the tip window showing it.
  static core::Value xingMingSuitData(int64_t stage);
  static void showXingMingSuit(int64_t stage);
  // --- the star-fate exchange ---
  // The exchange offers the server's age admits, by their order.
  static std::vector<core::Value> xingMingOffers();
  static bool isOfferMaterial(int64_t itemType);
  // Lit once an offer that may remind is affordable, until the exchange page is seen (for the login).
  bool checkXMExchange() const { return exchangeLatch_ && !exchangeSeen_; }
  void setDHClicked() { exchangeSeen_ = true; }
  void sendExchange(const core::Value& offer);

  void wear(int64_t itemId, int64_t slot);
  void upgradeSoul(int64_t slot);
  void sendDecompose(const std::vector<int64_t>& itemIds);

  LegendTotemModel* model() const;

 private:
  void updateCheck();
  void refreshPages();
  void onCountChange(const core::Value& e);
  void onSynchroEnd(const core::Value& e);
  void onUpdateItem(const core::Value& e);
  void onModuleChange(const core::Value& e);
  void checkExchange();
  bool donating_ = false;
  bool decompose_ = false;
  bool exchangeLatch_ = false, exchangeSeen_ = false;
};

}  // namespace game
