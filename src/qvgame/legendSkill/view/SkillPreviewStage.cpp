#include "qvgame/legendSkill/view/SkillPreviewStage.h"

#include "platform/qv/Widget.h"

namespace game {

namespace {
std::string actorName(int64_t id) { return "previewActor" + std::to_string(id); }
}  // namespace

int64_t SkillPreviewStage::add(Kind kind, float x, float y) {
  const int64_t id = nextId_++;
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

void SkillPreviewStage::start(qv::Widget* holder, int64_t skillId) {
  stop();
  holder_ = holder;
  skill_ = skillId;
  if (!holder_) return;
  const float w = holder_->getWidth(), h = holder_->getHeight();
  add(Kind::Player, w * 0.2f, h * 0.5f);
  for (int i = 0; i < kMonsters; ++i) add(Kind::Monster, w * 0.7f, h * (0.15f + 0.175f * static_cast<float>(i)));
  cast();
}

void SkillPreviewStage::cast() {
  if (running()) ++casts_;
}

void SkillPreviewStage::stop() {
  for (qv::Widget* w : drawn_)
    if (w && !w->isDestroyed()) w->destroy();
  drawn_.clear();
  actors_.clear();
  holder_ = nullptr;
  skill_ = 0;
  casts_ = 0;
}

}  // namespace game
