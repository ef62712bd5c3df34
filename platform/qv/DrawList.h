// The draw traversal of node and widget trees, shared by every renderer.
//
// One traversal (RenderVisitor) walks a tree in draw order and turns what each
// node shows into draw commands (pictures, texts, filled rectangles) with
// their world transform, tint, opacity and effect, and brackets clipped
// subtrees with clip commands. A sink receives them: the desktop back end
// draws them into its window, the recording renderer keeps them as data so
// tests can read what a view draws without a window.
//
// Coordinates are design coordinates (1280 x 720 by default, origin bottom
// left, y up); the sink maps them to its pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {
class Node;
}

namespace qv {

// Effects a picture is drawn with (the numbers of the sprite nodes).
enum class DrawEffect : int { None = 0, Highlight = 1, Gray = 2, Red = 3, Highlight2 = 4 };

struct DrawCommand {
  enum class Kind { Picture, Text, Rect, PushClip, PopClip };
  Kind kind = Kind::Picture;
  // Node space to world (design) space. The quad is (0, 0)..(size) in node space.
  engine::AffineTransform transform;
  engine::Size size;
  // Picture: the name asked for; Text: the characters.
  std::string name;
  // Picture: the file that holds it (empty when it could not be found: the
  // sink draws a placeholder with the name).
  std::string file;
  // Picture: the part of the file shown (zero size: the whole file).
  engine::Rect sourceRect;
  bool rotated = false;  // sheet frame stored turned by 90 degrees
  bool flipX = false, flipY = false;
  bool missing = false;
  // Picture: a plain picture of one colour held only in memory (no file);
  // drawn as a quad of that colour.
  bool solid = false;
  engine::Color4B solidColour{255, 255, 255, 255};
  // Colour multiplied into the picture (or the text's / rectangle's colour)
  // with the effective opacity in alpha.
  engine::Color4B colour{255, 255, 255, 255};
  DrawEffect effect = DrawEffect::None;
  bool additive = false;
  // Text: font size (design pixels), font name, alignment inside the box.
  float fontSize = 0;
  std::string font;
  int hAlign = 0;  // 0 left, 1 centre, 2 right
  int vAlign = 1;  // 0 top, 1 centre, 2 bottom
  bool wrap = false;  // wrap to the box width
  // Text in a number font: `letters` holds what the label was given, `name`
  // what the font shows for it (see NumberFont.h).
  bool bitmapFont = false;
  std::string letters;
  int outline = 0;
  engine::Color4B outlineColour{0, 0, 0, 255};
  // PushClip: the clipping rectangle in world space (axis-aligned).
  engine::Rect clip;
  const engine::Node* node = nullptr;  // the node that drew it (compare only)
  std::string nodeName;
};

class DrawSink {
 public:
  virtual ~DrawSink() = default;
  virtual void beginFrame() {}
  virtual void draw(const DrawCommand& command) = 0;
  virtual void endFrame() {}
};

// Where a picture is found: a sheet frame or a file.
struct PictureSource {
  std::string file;
  engine::Rect rect;  // zero: whole file
  bool rotated = false;
};

class RenderVisitor {
 public:
  using Resolver = std::function<std::optional<PictureSource>(const std::string& name)>;

  RenderVisitor();
  // Draws the tree below (and including) `root` into the sink, without
  // beginFrame/endFrame. `parentToWorld` places the root.
  void visit(engine::Node* root, DrawSink& sink,
             const engine::AffineTransform& parentToWorld = engine::AffineTransform{});
  // One frame: beginFrame, each root in turn (the running scene, then the
  // widget root above it), endFrame.
  void renderFrame(const std::vector<engine::Node*>& roots, DrawSink& sink);

  // Finds pictures by name (default: the sprite-frame cache, then the
  // engine's search paths, then the widget manager's). Answers are cached;
  // forgetPictures() drops the cache (pictures added or removed since).
  void setResolver(Resolver resolver);
  std::optional<PictureSource> resolve(const std::string& name);
  void forgetPictures() { cache_.clear(); }

  std::size_t commandsLastFrame() const { return commands_; }
  // The picture names asked for that nothing found, in the order first met;
  // each is logged once ("picture missing: <name>") and drawn as a neutral
  // frame in its widget's size, never as its name.
  const std::vector<std::string>& missingPictures() const { return missing_; }

 private:
  struct State {
    engine::AffineTransform world;
    float opacity = 1;
    bool cascade = false;  // children inherit opacity
    engine::Color3B tint{255, 255, 255};
    bool grey = false;
  };
  void visitNode(engine::Node* node, DrawSink& sink, const State& parent);
  void emitSelf(engine::Node* node, DrawSink& sink, const State& state);
  void emit(DrawSink& sink, DrawCommand& c);
  void picture(engine::Node* node, DrawSink& sink, const State& state, const std::string& name,
               const engine::Size& size, DrawEffect effect);

  Resolver resolver_;
  std::unordered_map<std::string, std::optional<PictureSource>> cache_;
  std::unordered_set<std::string> reported_;
  std::vector<std::string> missing_;
  std::size_t commands_ = 0;
};

// Keeps every command of the frames drawn since the last clear.
class RecordingRenderer : public DrawSink {
 public:
  void beginFrame() override { ++frames_; commands_.clear(); }
  void draw(const DrawCommand& command) override { commands_.push_back(command); }

  const std::vector<DrawCommand>& commands() const { return commands_; }
  int frames() const { return frames_; }
  void clear() { commands_.clear(); }
  // Commands of a kind, in draw order.
  std::vector<DrawCommand> ofKind(DrawCommand::Kind kind) const;
  // Texts drawn, in draw order.
  std::vector<std::string> texts() const;
  // The first command that shows this text or picture name, or nullptr.
  const DrawCommand* find(const std::string& name) const;
  // Index in draw order of the first command with the name; -1 if none.
  int indexOf(const std::string& name) const;
  // The world rectangle (axis-aligned bounds) a command covers.
  static engine::Rect worldBounds(const DrawCommand& c);

 private:
  std::vector<DrawCommand> commands_;
  int frames_ = 0;
};

// Draws the director's running scene, then the widget manager's root widget.
std::vector<engine::Node*> defaultRenderRoots();

// The size a picture is drawn at when nothing sizes it: its sheet frame's
// untrimmed size or its file's; none when it cannot be found. Answers are
// kept (picture names are the skins' and the code's, a bounded set).
std::optional<engine::Size> naturalPictureSize(const std::string& name);

}  // namespace qv
