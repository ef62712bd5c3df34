/*
 * Takes the start logo off the running scene by its node name, and centres a still picture on a
 * node the caller gives.
 */
#include "app/StartLogo.h"

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace entry {

namespace {
constexpr const char* kReviewPicture = "ui/jpg/beij.jpg";
}

void hideLogo() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  if (engine::Node* logo = scene->getChildByName(kStartLogoName)) logo->removeFromParent();
}

void showLogo2(engine::Node* node) {
  if (!node || node->getChildByName(kReviewLogoName)) return;
  engine::Sprite* picture = engine::Sprite::create(kReviewPicture);
  // A picture that cannot be made becomes an empty sprite, so the named node still exists.
  if (!picture) picture = engine::Sprite::create();
  engine::Size win = engine::Director::getInstance()->getWinSize();
  picture->setPosition(win.width / 2, win.height / 2);
  node->addChild(picture, 0, kReviewLogoName);
}

}  // namespace entry
