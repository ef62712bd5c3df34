// Shader: the client's own GL programs by name and the effect numbers of the
// native sprite nodes. A program is built from "shader/<key>.vsh" and
// "shader/<key>.fsh" the first time it is asked for and stays in the engine's
// program cache for the life of the process.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GLProgram.h"
#include "platform/engine/Node.h"

namespace core {

class DisplayObject;

namespace Shader {

inline constexpr const char* SHADER_TYPE_GRAY = "Gray";
inline constexpr const char* SHADER_TYPE_FROZEN = "Frozen";
inline constexpr const char* SHADER_TYPE_ICE = "Ice";
inline constexpr const char* SHADER_TYPE_POISON = "Poison";
inline constexpr const char* SHADER_TYPE_STONE = "Stone";
inline constexpr const char* SHADER_TYPE_BANISH = "Banish";
inline constexpr const char* SHADER_TYPE_RELIEF = "Relief";
inline constexpr const char* SHADER_TYPE_BLUR = "Blur";
inline constexpr const char* SHADER_TYPE_NEGATIVE = "Negative";
inline constexpr const char* SHADER_TYPE_OUTLINE = "Outline";
inline constexpr const char* SHADER_TYPE_BLACKWHITE = "BlackWhite";
inline constexpr const char* SHADER_TYPE_BLINK = "Blink";
inline constexpr const char* SHADER_TYPE_HIGHLIGHT = "Highlight";
inline constexpr const char* SHADER_TYPE_RED = "Red";
inline constexpr const char* SHADER_TYPE_JUMPRIDE = "JumpRide";
inline constexpr const char* SHADER_TYPE_TEST = "Test";
inline constexpr const char* SHADER_TYPE_DARD = "Dark";

inline constexpr int SHADER_EFFECT_TYPE_NONE = 0;
inline constexpr int SHADER_EFFECT_TYPE_HIGHLIGHT = 1;
inline constexpr int SHADER_EFFECT_TYPE_GRAY = 2;
inline constexpr int SHADER_EFFECT_TYPE_RED = 3;
inline constexpr int SHADER_EFFECT_TYPE_HIGHLIGHT_2 = 4;

// Parameters after the program name; an absent one is nullopt.
using Params = std::vector<std::optional<double>>;

// The program under `key`, built from its two files on first request.
engine::GLProgram* getProgram(const std::string& key);
// Builds "Stone" and "Gray" ahead.
void initLuaShader();
void setShader(engine::Node* spr, const std::optional<std::string>& shaderName = std::nullopt, const Params& params = {});
void setAlpha(engine::Node* spr, const std::string& shaderName = "");
void setShaderNoAlpha(engine::Node* spr, const std::optional<std::string>& shaderName);
void setMVPShader(engine::Node* spr, const std::optional<std::string>& shaderName = std::nullopt, const Params& params = {});
void add9SpriteShader(engine::Node* spr, const std::optional<std::string>& shaderName = std::nullopt, const Params& params = {});
void setCascadeShader(engine::Node* spr, const std::optional<std::string>& shaderName, const Params& params = {});
void controlAddShader(DisplayObject* control, const std::optional<std::string>& shaderName, const Params& params = {});

}  // namespace Shader
}  // namespace core
