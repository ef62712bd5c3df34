/*
 * Walks node trees and turns what is visible into a flat run of DrawCommands for a sink.
 * renderFrame brackets the walk; visitNode hands transform, opacity and tint down in a State and
 * fixes the order of clips, children and the node itself. emitSelf chooses the commands by node
 * type, and picture() looks names up through a cached resolver and notes the missing ones. A
 * PushClip is matched by a PopClip after the content it limits, so sinks can keep clips on a
 * stack. The RecordingRenderer methods at the end search stored commands.
 */
#include "platform/qv/DrawList.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/NumberFont.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"

namespace qv {

namespace {

std::uint8_t byte(float v) {
  // Written as a negation so that NaN also gives 0.
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

engine::Color4B tinted(const engine::Color3B& tint, float opacity) {
  return {tint.r, tint.g, tint.b, byte(opacity)};
}

// The colour channels multiply as integers and round down: 128 under a tint of 128 gives 64. Alpha
// is multiplied as a float and rounded by byte().
engine::Color4B mix(const ColourValue& c, const engine::Color3B& tint, float opacity) {
  return {static_cast<std::uint8_t>(c.redByte() * tint.r / 255),
          static_cast<std::uint8_t>(c.greenByte() * tint.g / 255),
          static_cast<std::uint8_t>(c.blueByte() * tint.b / 255), byte(c.a * opacity)};
}

engine::Color4B mix(const engine::Color4B& c, const engine::Color3B& tint, float opacity) {
  // Alpha goes to 0..1 first because byte() expects that range.
  return {static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
          static_cast<std::uint8_t>(c.b * tint.b / 255), byte(c.a / 255.0f * opacity)};
}

// Any other text, the empty one included, counts as left.
int alignOf(const std::string& a) {
  if (a == "center" || a == "centre") return 1;
  if (a == "right") return 2;
  return 0;
}

// Sprite sheet frames win over loose files, and the widget manager's resources are asked last. A
// name present in two places therefore takes the earlier one.
std::optional<PictureSource> defaultResolve(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
    // A frame whose texture has no path cannot name a file to draw from, so the search goes on.
    if (frame->getTexture() && !frame->getTexture()->getPath().empty())
      return PictureSource{frame->getTexture()->getPath(), frame->getRect(), frame->isRotated()};
  }
  auto* files = engine::FileUtils::getInstance();
  std::string full = files->fullPathForFilename(name);
  if (!full.empty() && files->isFileExist(full)) return PictureSource{full, {}, false};
  if (auto found = WidgetManager::getSingleton().resolveResource(name)) return PictureSource{*found, {}, false};
  return std::nullopt;
}

}  // namespace

std::optional<engine::Size> naturalPictureSize(const std::string& name) {
  // Shared by all callers for the life of the process; a size once stored is not measured again,
  // even if the picture changes.
  static std::unordered_map<std::string, std::optional<engine::Size>> known;
  // Past this many entries new sizes are still worked out and returned, just not stored.
  constexpr std::size_t kMostKept = 16384;
  if (auto it = known.find(name); it != known.end()) return it->second;
  std::optional<engine::Size> size;
  if (auto* frame = name.empty() ? nullptr : engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
    // The original size is preferred to the frame's rectangle, which stands in when the original
    // width is not positive.
    const engine::Size s = frame->getOriginalSize().width > 0 ? frame->getOriginalSize() : frame->getRect().size;
    if (s.width > 0 && s.height > 0) size = s;
  } else if (auto src = defaultResolve(name)) {
    engine::Image header;
    if (header.initWithImageFile(src->file) && header.getWidth() > 0 && header.getHeight() > 0)
      size = engine::Size(static_cast<float>(header.getWidth()), static_cast<float>(header.getHeight()));
  }
  // A miss is asked again: a sheet or a search path may come later.
  if (size && known.size() < kMostKept) known.emplace(name, size);
  return size;
}

RenderVisitor::RenderVisitor() : resolver_(defaultResolve) {}

void RenderVisitor::setResolver(Resolver resolver) {
  // An empty resolver would throw when called, so it is replaced by the default.
  resolver_ = resolver ? std::move(resolver) : Resolver(defaultResolve);
  // Cached answers came from the old resolver and may not hold for the new one.
  cache_.clear();
}

std::optional<PictureSource> RenderVisitor::resolve(const std::string& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  std::optional<PictureSource> found = resolver_(name);
  // Misses are cached too, unlike in naturalPictureSize, so a name that was not found is not
  // looked up again while its entry stays.
  cache_.emplace(name, found);
  return found;
}

void RenderVisitor::renderFrame(const std::vector<engine::Node*>& roots, DrawSink& sink) {
  // The count covers one frame over all roots. visit() does not clear it, so direct calls add to
  // the running number.
  commands_ = 0;
  sink.beginFrame();
  // Roots are drawn in list order, so a later one lies above an earlier one.
  for (engine::Node* root : roots)
    if (root) visit(root, sink);
  sink.endFrame();
}

void RenderVisitor::visit(engine::Node* root, DrawSink& sink, const engine::AffineTransform& parentToWorld) {
  State top;
  top.world = parentToWorld;
  // Lets the root pass through the same inheritance code as any child, with this State as its
  // parent.
  top.cascade = true;
  visitNode(root, sink, top);
}

void RenderVisitor::emit(DrawSink& sink, DrawCommand& c) {
  // Commands go through here so that the count matches what the sink received.
  ++commands_;
  sink.draw(c);
}

namespace {

// The world rectangles a stencil clip shows its children in: the stencil's
// bounding box, or, inverted, the four bands around it.
std::vector<engine::Rect> stencilRegions(const ClippingNode& clip, const engine::AffineTransform& world) {
  constexpr float kFar = 1e6f;
  if (!clip.getStencil()) {
    // With nothing to cut out, an inverted clip shows its children everywhere, so one huge
    // rectangle is given.
    if (clip.isInverted()) return {engine::Rect(-kFar, -kFar, 2 * kFar, 2 * kFar)};
    // No regions means the caller's loop does not run and the children are not visited.
    return {};
  }
  const engine::Rect hole = world.applyRect(clip.stencilBounds());
  if (!clip.isInverted()) return {hole};
  const float x0 = hole.getMinX(), x1 = hole.getMaxX(), y0 = hole.getMinY(), y1 = hole.getMaxY();
  // For a hole from (10, 5) to (30, 25), the left band ends at x = 10 and the right one starts at
  // x = 30, both at full height; the other two span x 10 to 30, below y = 5 and above y = 25. The
  // bands meet at their edges without overlapping, so translucent children are not blended twice.
  return {engine::Rect(-kFar, -kFar, x0 + kFar, 2 * kFar), engine::Rect(x1, -kFar, kFar - x1, 2 * kFar),
          engine::Rect(x0, -kFar, x1 - x0, y0 + kFar), engine::Rect(x0, y1, x1 - x0, kFar - y1)};
}

}  // namespace

void RenderVisitor::visitNode(engine::Node* node, DrawSink& sink, const State& parent) {
  if (!node->isVisible()) return;
  auto* widget = dynamic_cast<Widget*>(node);
  if (widget && widget->isDestroyed()) return;

  State state;
  // The node's own transform applies first, then the parent's.
  state.world = parent.world.after(node->getNodeToParentTransform());
  // An opacity of 128 under a parent at 0.5 gives about 0.25. Without cascade the parent's value
  // is ignored.
  state.opacity = node->getOpacity() / 255.0f * (parent.cascade ? parent.opacity : 1.0f);
  // Widgets hand their alpha down to what they hold; plain nodes only when asked to.
  state.cascade = widget != nullptr || node->isCascadeOpacityEnabled();
  const engine::Color3B& own = node->getColor();
  state.tint = own;
  // A white parent tint would change nothing, so the multiplication is skipped. Otherwise 200
  // under 128 gives 100, rounded down.
  if (parent.cascade && (parent.tint.r != 255 || parent.tint.g != 255 || parent.tint.b != 255))
    state.tint = {static_cast<std::uint8_t>(own.r * parent.tint.r / 255),
                  static_cast<std::uint8_t>(own.g * parent.tint.g / 255),
                  static_cast<std::uint8_t>(own.b * parent.tint.b / 255)};
  // Taken from this widget alone; the parent's State is not consulted, so a plain node gets false.
  state.grey = widget && widget->isGrey();
  // Returns before any clip is pushed, so no pop is owed. The children are skipped as well,
  // whether or not they would take this opacity.
  if (state.opacity <= 0) return;

  if (auto* stencilClip = dynamic_cast<ClippingNode*>(node)) {
    node->sortAllChildren();
    // Sorted and copied once, then walked for each region. The references keep the children alive
    // through all passes.
    std::vector<engine::RefPtr<engine::Node>> kids(node->getChildren().begin(), node->getChildren().end());
    for (const engine::Rect& region : stencilRegions(*stencilClip, state.world)) {
      DrawCommand push;
      push.kind = DrawCommand::Kind::PushClip;
      push.clip = region;
      push.node = node;
      emit(sink, push);
      // An inverted stencil draws the children once per band, so their commands appear four times
      // in the list.
      for (auto& kid : kids) visitNode(kid.get(), sink, state);
      DrawCommand pop;
      pop.kind = DrawCommand::Kind::PopClip;
      pop.node = node;
      emit(sink, pop);
    }
    // Both the node and its children are finished here; falling through would visit the children
    // again without the clip.
    return;
  }

  // Clipping applies to the children (and, for widgets, to the widget itself).
  bool clip = false;
  engine::Rect clipRect;
  if (auto* clipper = dynamic_cast<engine::ClippingRectangleNode*>(node)) {
    if (clipper->isClippingEnabled()) {
      clip = true;
      // The region is given in the node's own space, while sinks receive clips in world space.
      clipRect = state.world.applyRect(clipper->getClippingRegion());
    }
  } else if (widget && widget->isClippingEnabled()) {
    clip = true;
    clipRect = state.world.applyRect(engine::Rect(engine::Vec2::ZERO, widget->getContentSize()));
  }
  if (clip) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PushClip;
    c.clip = clipRect;
    c.node = node;
    // Pushed before the children with negative order, so these are clipped too.
    emit(sink, c);
  }

  // Must come before the copy below, since the two loops rely on children in ascending z order.
  node->sortAllChildren();
  // Keep the children alive while the sink draws (a sink never edits the tree,
  // but the snapshot keeps the walk sound anyway).
  std::vector<engine::RefPtr<engine::Node>> kids(node->getChildren().begin(), node->getChildren().end());
  // One index runs through both loops. With orders -2, -1, 0 and 3, the first two children are
  // drawn, then the node itself, then the other two on top.
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visitNode(kids[i].get(), sink, state);
  emitSelf(node, sink, state);
  for (; i < kids.size(); ++i) visitNode(kids[i].get(), sink, state);

  if (clip) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PopClip;
    c.node = node;
    emit(sink, c);
  }
}

// Emits one Picture command even when the name cannot be resolved, marked as missing so that the
// sink can decide what to show. An empty name means no picture and emits nothing.
void RenderVisitor::picture(engine::Node* node, DrawSink& sink, const State& state, const std::string& name,
                            const engine::Size& size, DrawEffect effect) {
  if (name.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Picture;
  c.transform = state.world;
  c.name = name;
  c.node = node;
  c.nodeName = node->getName();
  c.colour = tinted(state.tint, state.opacity);
  // Grey overrides the effect the caller asked for.
  c.effect = state.grey ? DrawEffect::Gray : effect;
  std::optional<PictureSource> src = resolve(name);
  engine::Size shown = size;
  if (src) {
    c.file = src->file;
    c.sourceRect = src->rect;
    c.rotated = src->rotated;
  } else {
    c.missing = true;
    // insert tells whether the name is new, so a picture missing in every frame is listed and
    // logged once.
    if (reported_.insert(name).second) {
      missing_.push_back(name);
      platform::log::write(platform::log::Level::Warn, "picture missing: " + name);
    }
  }
  // For a node without a size, the size comes from the widget manager, then the sheet rectangle,
  // then the image file, and at last 64 by 64, so a missing picture still takes up room.
  if (shown.width <= 0 || shown.height <= 0) {
    if (auto known = WidgetManager::getSingleton().pictureSize(name)) {
      shown = *known;
    } else if (src && src->rect.size.width > 0) {
      shown = src->rect.size;
    } else if (src) {
      engine::Image header;
      if (header.initWithImageFile(src->file))
        shown = engine::Size(static_cast<float>(header.getWidth()), static_cast<float>(header.getHeight()));
    }
    if (shown.width <= 0 || shown.height <= 0) shown = engine::Size(64, 64);
    // An unsized node shows its picture around its anchor.
    engine::Vec2 a = node->getAnchorPoint();
    // The node's origin is its anchor when it has no size. With an anchor of (0.5, 0.5) and a 64
    // by 64 picture, the shift is (-32, -32).
    c.transform = state.world.translated(-a.x * shown.width, -a.y * shown.height);
  }
  c.size = shown;
  emit(sink, c);
}

void RenderVisitor::emitSelf(engine::Node* node, DrawSink& sink, const State& state) {
  const engine::Size size = node->getContentSize();

  // Widgets are handled first and return at the end of this block, so the engine types below are
  // tried only for other nodes.
  if (auto* w = dynamic_cast<Widget*>(node)) {
    // The widget's own picture (per kind), then its text.
    if (auto* b = dynamic_cast<Button*>(w)) {
      picture(node, sink, state, b->getShownPicture(), size, DrawEffect::None);
    } else if (auto* cb = dynamic_cast<Checkbox*>(w)) {
      picture(node, sink, state, w->getPicture(), size, DrawEffect::None);
      // Drawn second so that the mark lies over the box.
      if (cb->isChecked()) picture(node, sink, state, cb->getCheckedPicture(), size, DrawEffect::None);
    } else if (auto* bar = dynamic_cast<ProgressBar*>(w)) {
      picture(node, sink, state, w->getPicture(), size, DrawEffect::None);
      if (!bar->getBarPicture().empty() && bar->getPercent() > 0) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PushClip;
        // The bar picture keeps its full size and is cut off by the clip, so it is not squeezed.
        // At 25 percent a 200 wide bar shows its first 50 units.
        c.clip = state.world.applyRect(
            engine::Rect(0, 0, size.width * static_cast<float>(bar->getPercent() / 100.0), size.height));
        c.node = node;
        emit(sink, c);
        picture(node, sink, state, bar->getBarPicture(), size, DrawEffect::None);
        DrawCommand p;
        p.kind = DrawCommand::Kind::PopClip;
        p.node = node;
        emit(sink, p);
      }
    } else if (auto* sw = dynamic_cast<SpriteWidget*>(w)) {
      // The widget's own picture wins; the sprite name is used when there is none.
      picture(node, sink, state, w->getPicture().empty() ? sw->getSprite() : w->getPicture(), size,
              DrawEffect::None);
    } else {
      picture(node, sink, state, w->getPicture(), size, DrawEffect::None);
    }

    if (auto* rich = dynamic_cast<RichText*>(w)) {
      for (const RichElement& e : rich->getElements()) {
        if (e.kind == RichElement::Kind::NewLine) continue;
        // Elements already carry their laid out position, so the walk only offsets the widget's
        // transform. Line breaks have done their work by then and draw nothing.
        engine::AffineTransform at = state.world.translated(e.x, e.y);
        if (e.kind == RichElement::Kind::Image) {
          // A copy, so that the moved transform does not leak into the next elements.
          State s = state;
          s.world = at;
          picture(node, sink, s, e.text, engine::Size(e.width, e.height), DrawEffect::None);
          continue;
        }
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.transform = at;
        c.size = engine::Size(e.width, e.height);
        c.name = e.text;
        // An element without a size of its own takes the widget's; the colour below falls back in
        // the same way.
        c.fontSize = static_cast<float>(e.fontSize > 0 ? e.fontSize : rich->getFontSize());
        c.font = rich->getFontName();
        c.colour = mix(e.hasColour ? e.colour : rich->getTextColour(), state.tint, state.opacity);
        c.hAlign = 0;
        c.vAlign = 2;
        c.node = node;
        c.nodeName = node->getName();
        c.effect = state.grey ? DrawEffect::Gray : DrawEffect::None;
        emit(sink, c);
      }
    } else if (auto* label = dynamic_cast<Label*>(w)) {
      std::string text = w->getText();
      ColourValue colour = w->getTextColour();
      if (auto* box = dynamic_cast<EditBox*>(w)) {
        // Boxes may display something other than their stored text, so the display text is what
        // gets drawn.
        text = box->getDisplayText();
        // The stored text decides, not the displayed one, so whatever an empty box displays
        // appears in grey. The alpha of the text colour is kept.
        if (box->getText().empty()) colour = ColourValue(0.6f, 0.6f, 0.6f, colour.a);
        // Stands in for the caret, and is added before the number font conversion below.
        if (box->isAttachedWithIme()) text += "|";
      }
      const bool numberFont = dynamic_cast<BitmapLabel*>(w) != nullptr || isNumberFont(label->getFontName());
      std::string letters;
      if (numberFont) {
        // The original characters are kept in letters, since text is replaced by the font's
        // reading of them.
        letters = text;
        text = numberFontReading(label->getFontName(), letters);
      }
      // The command is also sent when the reading is empty but letters is not, so the sink still
      // gets the characters.
      if (!text.empty() || !letters.empty()) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.name = text;
        c.letters = letters;
        c.fontSize = static_cast<float>(label->getFontSize());
        c.font = label->getFontName();
        // A button's caption is centred whatever its text alignment says.
        c.hAlign = dynamic_cast<Button*>(w) ? 1 : alignOf(w->getTextAlign());
        c.vAlign = 1;
        c.colour = mix(colour, state.tint, state.opacity);
        c.bitmapFont = numberFont;
        c.node = node;
        c.nodeName = node->getName();
        c.effect = state.grey ? DrawEffect::Gray : DrawEffect::None;
        // Both sides must be above zero for wrapping inside the widget. Otherwise the size is
        // estimated: a font size of 20 gives a height of 25.
        if (size.width > 0 && size.height > 0) {
          c.transform = state.world;
          c.size = size;
          c.wrap = true;
        } else {
          // A label without a size is as wide as its text, around its anchor.
          engine::Size est(estimateTextWidth(text, label->getFontSize()), label->getFontSize() * 1.25f);
          engine::Vec2 a = node->getAnchorPoint();
          c.transform = state.world.translated(-a.x * est.width, -a.y * est.height);
          c.size = est;
        }
        emit(sink, c);
      }
    }
    // Comes after the picture and text, so it covers them, while children with order 0 or more are
    // drawn over it. White is passed as the tint, so the mask follows the opacity but not the
    // widget's colour.
    if (w->isMaskEnabled()) {
      DrawCommand c;
      c.kind = DrawCommand::Kind::Rect;
      c.transform = state.world;
      c.size = size;
      c.colour = mix(w->getMaskColour(), engine::Color3B::WHITE, state.opacity);
      c.node = node;
      c.nodeName = node->getName();
      emit(sink, c);
    }
    return;
  }

  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
    engine::Texture2D* tex = sprite->getTexture();
    // Nothing to draw for the sprite itself; visitNode still goes on to its children.
    if (!tex) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.transform = state.world;
    c.size = size;
    c.name = tex->getPath();
    c.file = tex->getPath();
    c.sourceRect = sprite->getTextureRect();
    c.rotated = sprite->isTextureRectRotated();
    c.flipX = sprite->isFlippedX();
    c.flipY = sprite->isFlippedY();
    c.colour = tinted(state.tint, state.opacity);
    // Clamped so that the cast stays in the range 0 to 4; an effect of 7 becomes 4.
    c.effect = static_cast<DrawEffect>(std::clamp(sprite->getEffect(), 0, 4));
    // A destination factor of 1 is GL_ONE, which adds the sprite to what lies beneath.
    c.additive = sprite->getBlendFunc().dst == 1;
    // A placeholder texture without a file is drawn as a plain colour read from its first pixel.
    // Other textures without a path are marked missing.
    if (c.file.empty() && tex->getImage().getFormat() == engine::Image::Format::Placeholder) {
      c.solid = true;
      c.solidColour = tex->getImage().getPixel(0, 0);
    } else {
      c.missing = c.file.empty();
    }
    c.node = node;
    c.nodeName = node->getName();
    emit(sink, c);
    return;
  }
  // The layer's colour is its node colour, already combined with the inherited tint in visitNode.
  if (dynamic_cast<engine::LayerColor*>(node)) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.transform = state.world;
    c.size = size;
    c.colour = tinted(state.tint, state.opacity);
    c.node = node;
    c.nodeName = node->getName();
    emit(sink, c);
    return;
  }
  // The engine's label, not the widget of the same name handled above.
  if (auto* label = dynamic_cast<engine::Label*>(node)) {
    if (label->getString().empty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.transform = state.world;
    c.size = size;
    std::string text;
    // The label's own line breaks are passed on, so the sink need not work them out again.
    for (const std::string& line : label->getLines()) {
      if (!text.empty()) text += '\n';
      text += line;
    }
    // The raw string is used when the lines hold no text.
    c.name = text.empty() ? label->getString() : text;
    c.fontSize = label->getFontSize();
    c.font = label->getSystemFontName();
    c.hAlign = static_cast<int>(label->getHorizontalAlignment());
    c.vAlign = static_cast<int>(label->getVerticalAlignment());
    c.colour = mix(label->getTextColor(), state.tint, state.opacity);
    c.outline = label->getOutlineSize();
    c.outlineColour = label->getOutlineColor();
    c.node = node;
    c.nodeName = node->getName();
    emit(sink, c);
    return;
  }
  if (auto* box = dynamic_cast<engine::EditBox*>(node)) {
    if (!box->getBackgroundImage().empty())
      picture(node, sink, state, box->getBackgroundImage(), size, DrawEffect::None);
    const bool empty = box->getText().empty();
    // The placeholder brings its own font size and colour, chosen below by the same flag.
    std::string text = empty ? box->getPlaceHolder() : box->getText();
    if (box->isEditing()) text += "|";
    // Tested after the caret is added, so an empty box being edited still shows it.
    if (text.empty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.transform = state.world;
    c.size = size;
    c.name = text;
    c.fontSize = empty ? box->getPlaceholderFontSize() : box->getFontSize();
    c.font = box->getFontName();
    c.hAlign = box->getTextHorizontalAlignment();
    c.colour = mix(empty ? box->getPlaceholderFontColor() : box->getFontColor(), state.tint, state.opacity);
    c.node = node;
    c.nodeName = node->getName();
    emit(sink, c);
  }
}

// Returns copies, which stay valid when the recorded list changes.
std::vector<DrawCommand> RecordingRenderer::ofKind(DrawCommand::Kind kind) const {
  std::vector<DrawCommand> out;
  for (const auto& c : commands_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

std::vector<std::string> RecordingRenderer::texts() const {
  std::vector<std::string> out;
  // Texts come in drawing order. For number fonts this is the reading, not the original letters.
  for (const auto& c : commands_)
    if (c.kind == DrawCommand::Kind::Text) out.push_back(c.name);
  return out;
}

// Gives the first match among texts and pictures. The pointer leads into the recorded list, so it
// must not be kept once that list changes.
const DrawCommand* RecordingRenderer::find(const std::string& name) const {
  for (const auto& c : commands_)
    if ((c.kind == DrawCommand::Kind::Text || c.kind == DrawCommand::Kind::Picture) && c.name == name) return &c;
  return nullptr;
}

// Looks at commands of all kinds. The index is the drawing order, so of two names the one with the
// higher index was drawn later; -1 means not found.
int RecordingRenderer::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < commands_.size(); ++i)
    if (commands_[i].name == name) return static_cast<int>(i);
  return -1;
}

engine::Rect RecordingRenderer::worldBounds(const DrawCommand& c) {
  // The command's own box runs from the origin to its size, and the transform carries it into the
  // world.
  return c.transform.applyRect(engine::Rect(engine::Vec2::ZERO, c.size));
}

std::vector<engine::Node*> defaultRenderRoots() {
  std::vector<engine::Node*> roots;
  // Added first so that it is drawn beneath the widgets. Without a running scene the list may hold
  // just the root widget, or nothing.
  if (auto* scene = engine::Director::getInstance()->getRunningScene()) roots.push_back(scene);
  Widget* root = WidgetManager::getSingleton().getRootWidget();
  // The root widget is drawn above the scene unless the scene already holds it.
  if (root && !root->getParent()) roots.push_back(root);
  return roots;
}

}  // namespace qv
