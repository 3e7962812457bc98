#pragma once

// The effect shown when fragments are joined into a partner or an equipment piece: a dimmed
// window, the armature "ani_jiemianeffect_hecheng" with the picture on its card bone, and the
// name in its quality colour. It takes touches only once the armature's first animation has
// completed (which the engine guarantees); a touch then removes it.

#include <string>

enum class CompoundKind { Hero, Equipment };

inline constexpr const char* kCompoundArmature = "ani_jiemianeffect_hecheng";

// `name` is a configuration text (GBK). Nothing without a running scene.
void showCompoundEffect(const std::string& picture, const std::string& name, int quality, CompoundKind kind);
