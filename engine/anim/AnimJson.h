#pragma once
// Internal to the animation module: the JSON side of clips and controllers.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace gs {

class AnimationClip;

namespace anim {

// Throws std::runtime_error with a message naming the element at fault.
std::shared_ptr<AnimationClip> clipFromJson(const nlohmann::json& j, const std::string& name);
[[noreturn]] void formatError(const std::string& what);
// "Animations/Gun/007/shoot" -> "shoot": the default name of a loaded clip or controller.
std::string lastPathElement(const std::string& path);

}  // namespace anim
}  // namespace gs
