/*
 * Builds shader programs from files or from sources in memory, decides whether they count as
 * linked, and holds them by name in one process-wide cache. A program is created first and linked
 * second, because link() looks only at whether both sources are non-empty. The cache fills itself
 * with the built-in programs when it is first asked for, and again on reset(). A program state
 * pairs a program with its uniform values, and getOrCreateWithGLProgram() keeps its own map to
 * hand out one state per program pointer.
 */
#include "platform/engine/GLProgram.h"

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"

namespace engine {

GLProgram* GLProgram::createWithFilenames(const std::string& v, const std::string& f) {
  return makeAutoreleased<GLProgram>(v, f, true);
}

GLProgram* GLProgram::createWithByteArrays(const std::string& v, const std::string& f) {
  return makeAutoreleased<GLProgram>(v, f, false);
}

bool GLProgram::init(const std::string& v, const std::string& f, bool fromFiles) {
  if (fromFiles) {
    vertexFile_ = v;
    fragmentFile_ = f;
    auto* fu = FileUtils::getInstance();
    if (!fu->readFile(v, vertexSource_))
      platform::log::write(platform::log::Level::Error, "GLProgram: cannot read vertex shader " + v);
    if (!fu->readFile(f, fragmentSource_))
      platform::log::write(platform::log::Level::Error, "GLProgram: cannot read fragment shader " + f);
  } else {
    vertexSource_ = v;
    fragmentSource_ = f;
  }
  // An unreadable file does not make init fail, so a caller learns of it from link().
  return true;
}

bool GLProgram::link() {
  linked_ = !vertexSource_.empty() && !fragmentSource_.empty();
  if (!linked_)
    platform::log::write(platform::log::Level::Error,
                         "GLProgram: cannot link " + vertexFile_ + " / " + fragmentFile_);
  return linked_;
}

GLProgramState* GLProgramState::create(GLProgram* program) {
  return program ? makeAutoreleased<GLProgramState>(program) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
  static std::map<GLProgram*, RefPtr<GLProgramState>> shared;
  if (!program) return nullptr;
  auto& s = shared[program];
  if (!s || s->getGLProgram() != program) s = create(program);
  return s.get();
}

bool GLProgramState::init(GLProgram* program) {
  program_ = program;
  return true;
}

const UniformValue* GLProgramState::getUniform(const std::string& name) const {
  auto it = uniforms_.find(name);
  return it == uniforms_.end() ? nullptr : &it->second;
}

GLProgramCache* GLProgramCache::getInstance() {
  static GLProgramCache* instance = new GLProgramCache();
  return instance;
}

// Runs while the static in getInstance() is still being initialised, so nothing reached from here
// may call getInstance(); loadDefaults() works on this object directly.
GLProgramCache::GLProgramCache() { loadDefaults(); }

void GLProgramCache::loadDefaults() {
  for (const char* key :
       {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
        GLProgram::SHADER_NAME_POSITION_COLOR, GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP,
        GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, GLProgram::SHADER_NAME_LABEL_NORMAL,
        GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR}) {
    // The built-in sources belong to the desktop back end; headless they are
    // stand-ins that link.
    GLProgram* p = GLProgram::createWithByteArrays(std::string("// built-in ") + key,
                                                   std::string("// built-in ") + key);
    p->link();
    p->updateUniforms();
    addGLProgram(p, key);
  }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
  auto it = programs_.find(key);
  return it == programs_.end() ? nullptr : it->second.get();
}

// An entry already under the key is replaced. The name is stored in the program itself, so one
// added under two keys is found by both but reports the later one.
void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
  if (!program) return;
  program->setName(key);
  programs_[key] = program;
}

void GLProgramCache::removeGLProgram(const std::string& key) { programs_.erase(key); }

// The built-ins are made anew, so a pointer to one fetched earlier is no longer the object the
// cache returns.
void GLProgramCache::reset() {
  programs_.clear();
  loadDefaults();
}

}  // namespace engine
