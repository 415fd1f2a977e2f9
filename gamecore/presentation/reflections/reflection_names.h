// The reflections' fixed texts: shader names, pass tags, property names, keywords, handle and
// profiling names. The shaders and their entries (content) use the same constants.
#pragma once

#include <array>

namespace gamecore::reflection_names {

// Shaders.
inline constexpr char kReflectionShader[] = "Hidden/Tarnwell/Reflections";
inline constexpr char kGroupShader[] = "Hidden/Tarnwell/ReflectionGroup";
inline constexpr char kBackfaceShader[] = "Hidden/Tarnwell/ReflectionBackface";
// The noise texture's resource path.
inline constexpr char kNoiseTexture[] = "Reflections/BlueNoise";

// Shader-pass tags: the mask pass's one, the data pass's three.
inline constexpr char kMaskPassTag[] = "ReflectionMask";
inline constexpr std::array<const char*, 3> kDataPassTags = {"Forward", "ForwardOnly", "Unlit"};

// Textures and handles outside the shared id table.
inline constexpr char kMaskTexture[] = "_ReflectionMaskTexture";
inline constexpr char kBackfaceHandle[] = "_ReflectionBackfaceDepth";

// Profiling names.
inline constexpr char kMainPassProfile[] = "Reflections";
inline constexpr char kMaskPassProfile[] = "Reflection Mask";
inline constexpr char kDataPassProfile[] = "Reflection Backface Depth";

// The prefix of the blur pyramid's five level properties.
inline constexpr char kLevelPrefix[] = "_ReflectionLevel";

// Shader keywords; the surfaces' material instances share the main material's.
inline constexpr char kFallbackKeyword[] = "_REFLECTION_PROBE_FALLBACK";
inline constexpr char kModeKeyword[] = "_REFLECTION_SIMPLE_TRACE";
inline constexpr char kContactKeyword[] = "_REFLECTION_CONTACT";
inline constexpr char kBackfaceKeyword[] = "_REFLECTION_BACKFACE_DEPTH";
inline constexpr char kProbeKeyword[] = "_REFLECTION_PROBE_BLEND";
inline constexpr char kEdgeKeyword[] = "_REFLECTION_EDGE_FADE";
inline constexpr char kRefineKeyword[] = "_REFLECTION_REFINE";
inline constexpr char kMaskKeyword[] = "_REFLECTION_MASK";
inline constexpr char kCurveKeyword[] = "_REFLECTION_FADE_CURVE";
inline constexpr char kBoundsKeyword[] = "_REFLECTION_BOUNDS";
inline constexpr char kMaskTextureKeyword[] = "_REFLECTION_SURFACE_MASK";
inline constexpr char kNormalMapKeyword[] = "_REFLECTION_NORMAL_MAP";
inline constexpr char kScreenNormalsKeyword[] = "_REFLECTION_SCREEN_NORMALS";

// The 50 shared property names, in id order.
inline constexpr std::array<const char*, 50> kPropertyNames = {
    "_ReflectionSource",           // 0
    "_NoiseTex",                   // 1
    "_NormalMap",                  // 2
    "_NormalMapScaleOffset",       // 3
    "_NormalMapStrength",          // 4
    "_SourceScaleOffset",          // 5
    "_ReflectionFadeCurveA",       // 6
    "_ReflectionFadeCurveB",       // 7
    "_ReflectionProbeCube",        // 8
    "_ReflectionDepth",            // 9
    "_ReflectionNormals",          // 10
    "_ReflectionMotion",           // 11
    "_ReflectionGBuffer0",         // 12
    "_ReflectionGBuffer1",         // 13
    "_ReflectionGBuffer2",         // 14
    "_SurfaceColor",               // 15
    "_TintColor",                  // 16
    "_Smoothness",                 // 17
    "_Reflectivity",               // 18
    "_ReflectionSurfaceMask",      // 19
    "_ReflectionMask",             // 20
    "_ReflectionMaterialData",     // 21
    "_ReflectionSurfaceData",      // 22
    "_ReflectionTraceData",        // 23
    "_ReflectionFadeData",         // 24
    "_ReflectionTargetSize",       // 25
    "_ReflectionThresholds",       // 26
    "_ReflectionStepData",         // 27
    "_ReflectionDistanceFade",     // 28
    "_ReflectionNormalData",       // 29
    "_ReflectionWorldToCamera",    // 30
    "_ReflectionCameraToWorld",    // 31
    "_ReflectionCameraForward",    // 32
    "_ReflectionSharpness",        // 33
    "_ReflectionStencilRef",       // 34
    "_ReflectionStencilComp",      // 35
    "_ReflectionTemporal",         // 36
    "_ReflectionBackfaceThickness", // 37
    "_ReflectionBoundsMin",        // 38
    "_ReflectionBoundsSize",       // 39
    "_ReflectionCachedA",          // 40
    "_ReflectionCachedB",          // 41
    "_ReflectionColorCopy",        // 42
    "_ReflectionBlurScratch",      // 43
    "_ReflectionTrace",            // 44
    "_ReflectionDebugCopy",        // 45
    "_ReflectionHistory",          // 46
    "_ReflectionTemporalResult",   // 47
    "_ReflectionAuxiliary",        // 48
    "_ReflectionBackfaceDepth",    // 49
};

}  // namespace gamecore::reflection_names
