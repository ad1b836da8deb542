#pragma once
// The renderer's GLSL, without the version line: GlProgram puts "#version 330 core" and the pass's
// defines before it. The scene shaders serve every pass: SHADOWS (the colour pass with the shadow map),
// LIT (the colour pass without), DEPTH (the shadow map) and IDS (the object-id pass).

namespace app::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kPointVertex;
extern const char* const kPointFragment;

}  // namespace app::shaders
