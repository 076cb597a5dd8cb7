#pragma once

namespace platform {

// Feedback players, floating-text spawners, particle effects, animators, walk rigs and follow
// cameras, for scene data.
void registerFxComponents();

}  // namespace platform
