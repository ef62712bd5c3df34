// GL programs by name. Headless a program keeps its shader sources and the
// uniforms set on it; the desktop back end compiles and draws them. A program
// state is one node's use of a program with its own uniform values.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

namespace engine {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

class GLProgram : public Ref {
 public:
  // Names of the built-in programs, always in the cache.
  static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
  static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
  static constexpr const char* SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
  static constexpr const char* SHADER_NAME_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
  static constexpr const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
  static constexpr const char* SHADER_NAME_LABEL_NORMAL = "ShaderLabelNormal";
  static constexpr const char* SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR = "ShaderETC1ASPositionTextureColor";

  // Reads both shader files (through the search paths). A missing file is
  // logged and leaves the program unlinkable.
  static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
  // A program from sources in memory.
  static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
  bool init(const std::string& vertexFile, const std::string& fragmentFile, bool fromFiles);

  // True when both sources are present. Failure is logged.
  bool link();
  void updateUniforms() { uniformsUpdated_ = true; }
  bool isLinked() const { return linked_; }
  bool uniformsUpdated() const { return uniformsUpdated_; }
  const std::string& getVertexFile() const { return vertexFile_; }
  const std::string& getFragmentFile() const { return fragmentFile_; }
  const std::string& getVertexSource() const { return vertexSource_; }
  const std::string& getFragmentSource() const { return fragmentSource_; }
  // Set when the program is cached under a name.
  const std::string& getName() const { return name_; }
  void setName(const std::string& n) { name_ = n; }

 private:
  std::string vertexFile_, fragmentFile_, vertexSource_, fragmentSource_, name_;
  bool linked_ = false;
  bool uniformsUpdated_ = false;
};

using UniformValue = std::variant<int, float, Vec2, Vec3, Vec4, RefPtr<Texture2D>>;

class GLProgramState : public Ref {
 public:
  static GLProgramState* create(GLProgram* program);
  // The one shared state of a cached program (nodes drawn normally use it).
  static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
  bool init(GLProgram* program);

  GLProgram* getGLProgram() const { return program_.get(); }
  void setUniformInt(const std::string& name, int v) { uniforms_[name] = v; }
  void setUniformFloat(const std::string& name, float v) { uniforms_[name] = v; }
  void setUniformVec2(const std::string& name, const Vec2& v) { uniforms_[name] = v; }
  void setUniformVec3(const std::string& name, const Vec3& v) { uniforms_[name] = v; }
  void setUniformVec4(const std::string& name, const Vec4& v) { uniforms_[name] = v; }
  void setUniformTexture(const std::string& name, Texture2D* t) { uniforms_[name] = RefPtr<Texture2D>(t); }
  // nullptr when the uniform was never set.
  const UniformValue* getUniform(const std::string& name) const;
  const std::map<std::string, UniformValue>& getUniforms() const { return uniforms_; }

 private:
  RefPtr<GLProgram> program_;
  std::map<std::string, UniformValue> uniforms_;
};

class GLProgramCache {
 public:
  static GLProgramCache* getInstance();
  GLProgram* getGLProgram(const std::string& key) const;
  void addGLProgram(GLProgram* program, const std::string& key);
  void removeGLProgram(const std::string& key);
  std::size_t size() const { return programs_.size(); }
  // Back to the built-in programs only (tests).
  void reset();

 private:
  GLProgramCache();
  void loadDefaults();
  std::map<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace engine
