/*
 * Finds or builds GL programs by key and puts them on sprite nodes, with numeric parameters passed
 * on as uniforms. The set functions fetch a program through getProgram(), attach it to the node,
 * and then let runSetter() look up the key's uniform writer; that order matters, because
 * runSetter() reads the program state back from the node. setCascadeShader() and
 * controlAddShader() apply setShader() to whole trees. Null nodes and programs that cannot be
 * built leave things as they are.
 */
#include "core/base/Shader.h"

#include <map>

#include "core/base/DisplayObject.h"
#include "core/base/Logging.h"
#include "platform/engine/Sprite.h"

namespace core::Shader {

namespace {

using Setter = std::function<void(engine::Node*, engine::GLProgramState*, const Params&)>;

// A position past the end of the list and an explicit nullopt both read as absent, so callers may
// pass short lists.
std::optional<double> at(const Params& p, size_t i) { return i < p.size() ? p[i] : std::nullopt; }
float f(double v) { return static_cast<float>(v); }

// Uniform writers by program key. A program without an entry, such as Gray, takes no parameters. A
// new parameterised effect needs an entry here whose positions match what callers pass.
const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> s = {
      {SHADER_TYPE_RELIEF,
       [](engine::Node* n, engine::GLProgramState* st, const Params& p) {
         auto w = at(p, 0), h = at(p, 1);
         // Width and height count only as a pair: params {64} has no height, so both come from the
         // node's content size.
         if (!w || !h) {
           w = n->getContentSize().width;
           h = n->getContentSize().height;
         }
         st->setUniformFloat("width", f(*w));
         st->setUniformFloat("height", f(*h));
       }},
      {SHADER_TYPE_BLUR,
       [](engine::Node*, engine::GLProgramState* st, const Params& p) {
         // Positions are x and y of the resolution, then radius and step; params {320, 240} gives
         // a radius of 2 and a step of 1.
         st->setUniformVec2("resolution", engine::Vec2(f(at(p, 0).value_or(0)), f(at(p, 1).value_or(0))));
         st->setUniformFloat("blurRadius", f(at(p, 2).value_or(2)));
         st->setUniformFloat("sampleStep", f(at(p, 3).value_or(1)));
       }},
      {SHADER_TYPE_OUTLINE,
       [](engine::Node*, engine::GLProgramState* st, const Params& p) {
         st->setUniformFloat("u_threshold", f(at(p, 0).value_or(0)));
         st->setUniformFloat("u_radius", f(at(p, 1).value_or(0)));
         // Positions 2 to 4 hold the three colour components, after threshold and radius.
         st->setUniformVec3("u_outlineColor", engine::Vec3{f(at(p, 2).value_or(0)), f(at(p, 3).value_or(0)),
                                                            f(at(p, 4).value_or(0))});
       }},
      {SHADER_TYPE_BLACKWHITE,
       [](engine::Node*, engine::GLProgramState* st, const Params& p) {
         st->setUniformFloat("u_threshold", f(at(p, 0).value_or(0)));
       }},
      {SHADER_TYPE_JUMPRIDE,
       [](engine::Node*, engine::GLProgramState* st, const Params& p) {
         st->setUniformFloat("tick", f(at(p, 0).value_or(0)));
       }},
  };
  return s;
}

void runSetter(const std::string& key, engine::Node* n, const Params& p) {
  auto it = setters().find(key);
  if (it == setters().end()) return;
  engine::GLProgramState* st = n->getGLProgramState();
  if (!st) return;
  it->second(n, st, p);
}

// Null for a node that is not a sprite, which lets the tree walks pass over plain containers
// without a check of their own.
engine::Texture2D* textureOf(engine::Node* n) {
  if (auto* s = dynamic_cast<engine::Sprite*>(n)) return s->getTexture();
  return nullptr;
}

engine::GLProgram* defaultProgram() {
  auto* cache = engine::GLProgramCache::getInstance();
  return cache->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

}  // namespace

// For "Gray" this reads shader/Gray.vsh and shader/Gray.fsh. A failed build is not cached, so the
// next request tries the files again.
engine::GLProgram* getProgram(const std::string& key) {
  auto* cache = engine::GLProgramCache::getInstance();
  if (engine::GLProgram* p = cache->getGLProgram(key)) return p;
  engine::GLProgram* p = engine::GLProgram::createWithFilenames("shader/" + key + ".vsh", "shader/" + key + ".fsh");
  if (!p) return nullptr;
  // Link before updateUniforms(), which reads the uniforms of the linked program; the program
  // enters the cache when both are done.
  p->link();
  p->updateUniforms();
  p->setName(key);
  cache->addGLProgram(p, key);
  return p;
}

void initLuaShader() {
  getProgram(SHADER_TYPE_STONE);
  getProgram(SHADER_TYPE_GRAY);
}

// Acts only on a sprite whose texture has a separate alpha texture; another node keeps its
// program, even when no name is given. Without a name the default program is put back.
void setShader(engine::Node* spr, const std::optional<std::string>& shaderName, const Params& params) {
  if (!spr) return;
  engine::Texture2D* tex = textureOf(spr);
  if (!tex) return;
  engine::Texture2D* alpha = tex->getAlphaTexture();
  if (!alpha) return;
  if (shaderName) {
    engine::GLProgram* p = getProgram(*shaderName);
    if (!p) return;
    // A state made for this node, so the alpha texture and parameters set below are kept apart
    // from other nodes that use the same program.
    engine::GLProgramState* st = engine::GLProgramState::create(p);
    spr->setGLProgramState(st);
    st->setUniformTexture("u_texture1", alpha);
    runSetter(*shaderName, spr, params);
  } else {
    spr->setGLProgram(defaultProgram());
  }
}

// Binds the current texture's alpha texture again and leaves the program alone, for a node whose
// picture has changed under a program that reads u_texture1.
void setAlpha(engine::Node* spr, const std::string&) {
  if (!spr) return;
  engine::Texture2D* tex = textureOf(spr);
  if (!tex || !tex->getAlphaTexture()) return;
  if (engine::GLProgramState* st = spr->getGLProgramState()) st->setUniformTexture("u_texture1", tex->getAlphaTexture());
}

// Needs a texture but no alpha texture. Unlike setShader(), a missing name changes nothing instead
// of restoring the default program.
void setShaderNoAlpha(engine::Node* spr, const std::optional<std::string>& shaderName) {
  if (!spr || !shaderName || !textureOf(spr)) return;
  if (engine::GLProgram* p = getProgram(*shaderName)) spr->setGLProgram(p);
}

void setMVPShader(engine::Node* spr, const std::optional<std::string>& shaderName, const Params& params) {
  if (!spr) return;
  const std::string key = shaderName ? *shaderName + "MVP" : "NoMVP";
  // Checked before getProgram() fills the cache, so a key is logged when it is about to be built,
  // not on later uses.
  if (!engine::GLProgramCache::getInstance()->getGLProgram(key)) clog(key, "===", shaderName.value_or(""));
  engine::GLProgram* p = getProgram(key);
  if (!p) return;
  spr->setGLProgram(p);
  runSetter(key, spr, params);
}

// Changes the direct children that are sprites; the node itself and deeper descendants keep their
// programs.
void add9SpriteShader(engine::Node* spr, const std::optional<std::string>& shaderName, const Params& params) {
  if (!spr) return;
  engine::GLProgram* p = shaderName ? getProgram(*shaderName) : defaultProgram();
  if (!p) return;
  const std::string key = shaderName.value_or(engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  for (engine::Node* child : spr->getChildren()) {
    if (!dynamic_cast<engine::Sprite*>(child)) continue;
    child->setGLProgram(p);
    runSetter(key, child, params);
  }
}

void setCascadeShader(engine::Node* spr, const std::optional<std::string>& shaderName, const Params& params) {
  if (!spr) return;
  setShader(spr, shaderName, params);
  // Children are visited even when setShader() skipped their parent, so sprites below a plain
  // container are reached.
  for (engine::Node* child : spr->getChildren()) setCascadeShader(child, shaderName, params);
}

// Follows the display objects' own child lists, not the engine's: an engine node without a display
// object is not reached. A control without a node still passes the effect to its children.
void controlAddShader(DisplayObject* control, const std::optional<std::string>& shaderName, const Params& params) {
  if (!control) return;
  if (engine::Node* n = control->node()) setShader(n, shaderName, params);
  for (DisplayObject* c : control->_children) controlAddShader(c, shaderName, params);
}

}  // namespace core::Shader
