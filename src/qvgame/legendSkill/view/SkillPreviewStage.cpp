#include "qvgame/legendSkill/view/SkillPreviewStage.h"

#include "platform/qv/Widget.h"

namespace game {

namespace {
std::string actorName(int64_t id) { return "previewActor" + std::to_string(id); }
}  // namespace

int64_t SkillPreviewStage::add(int64_t id, Kind kind, float x, float y) {
  actors_[id] = {id, kind, x, y};
  if (holder_) {
    qv::Widget* w = holder_->createChild(actorName(id), "Picturebox");
    w->setPicture(kind == Kind::Player ? "ui/other/minimap_p.png" : "ui/other/minimap_monster.png");
    w->setSize(24, 24);
    w->setPosition(x, y);
    drawn_.push_back(w);
  }
  return id;
}

void SkillPreviewStage::place(int64_t id, float x, float y) {
  auto it = actors_.find(id);
  if (it == actors_.end()) return;
  it->second.x = x;
  it->second.y = y;
  if (holder_)
    if (qv::Widget* w = holder_->getChild(actorName(id))) {
      w->setPosition(x, y);
      w->setVisible(x < kAway && y < kAway);
    }
}

void SkillPreviewStage::dropFireWalls() {
  for (auto& e : fireWalls_)
    if (e) e->destroy();
  fireWalls_.clear();
}

void SkillPreviewStage::dropShield() {
  if (shield_) shield_->destroy();
  shield_.reset();
  shieldId_ = 0;
}

void SkillPreviewStage::start(qv::Widget* holder, int64_t skillId, int64_t level) {
  stop();
  holder_ = holder;
  skill_ = skillId;
  level_ = level;
  if (!holder_) return;
  add(kPlayerId, Kind::Player, 50, 50);
  for (int i = 0; i < kMonsters; ++i) add(kFirstMonsterId + i, Kind::Monster, kAway, kAway);
  cast();
}

void SkillPreviewStage::cast() {
  if (!running()) return;
  // The player copy casts from the left, or from the middle for the skills that centre on it.
  const bool central = skill_ == 200041 || skill_ == 200021 || skill_ == 200051;
  place(kPlayerId, central ? 220 : 50, central ? 150 : 50);
  // The chained and the multi-target skills line the targets up; every other skill sends them away.
  const bool targets = skill_ == 200011 || skill_ == 300011;
  for (int i = 1; i <= kMonsters; ++i) {
    const int64_t id = kFirstMonsterId + i - 1;
    if (!targets) place(id, kAway, kAway);
    else if (i == kMonsters) place(id, 170, 250);
    else place(id, 250, 50 + 50 * static_cast<float>(i));
  }
  // The charge ends beside the targets, facing them.
  if (skill_ == 100051) place(kPlayerId, 200, 150);
  // The five-direction strike shows its own effect on the player copy, once a cast.
  if (skill_ == 100031)
    if (qv::Widget* me = holder_->getChild(actorName(kPlayerId))) {
      core::EffectShows::addEffect3(me, 100032, 0, 0, false, nullptr, true);
      ++strikes_;
    }
  // The fire walls stand on four corners round the centre while their skill is cast; made once, kept.
  if (skill_ != 200061) dropFireWalls();
  else if (fireWalls_.empty())
    for (const auto& [dx, dy] : {std::pair{-72.f, -90.f}, {-72.f, 0.f}, {72.f, 0.f}, {72.f, -90.f}})
      fireWalls_.push_back(core::EffectShows::addEffect2(holder_, 201061, dx, dy).second);
  // The shield stands at the centre, the second level's own at level 2, replacing the one before.
  if (skill_ != 200041) {
    dropShield();
  } else {
    dropShield();
    shieldId_ = level_ == 2 ? 202042 : 201042;
    shield_ = core::EffectShows::addEffect2(holder_, shieldId_).second;
  }
  ++casts_;
}

void SkillPreviewStage::stop() {
  dropFireWalls();
  dropShield();
  for (qv::Widget* w : drawn_)
    if (w && !w->isDestroyed()) w->destroy();
  drawn_.clear();
  actors_.clear();
  holder_ = nullptr;
  skill_ = 0;
  casts_ = 0;
  strikes_ = 0;
}

}  // namespace game
