// The showcase scene: every small scene component and scene script at work on a ground with a
// camera, a canvas, a board effect surface and the post-processing kit's global volume.
#pragma once

namespace content {

inline constexpr const char* kShowcaseScene = "Showcase";

// Registers the showcase scene's builder.
void RegisterShowcaseScene();

}  // namespace content
