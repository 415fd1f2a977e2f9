// The main pass's commands as short lines for the tests' literal lists: a blit (render target,
// source bound as id 0, quad draw) reads "blit <source> -> <destination> pass N"; targets are
// "#N" (shared id N), "level<i>", "camera" or "history".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/render_log.h"
#include "engine/render/renderer.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_pass.h"
#include "gamecore/presentation/reflections/reflection_shader_ids.h"

namespace gamecore::testing {

// Turns recorded render commands into short strings, so a test can compare a whole frame with a
// literal list. MainPassLines finds the main pass by its profile name, gathers its commands, folds
// blits and hands the rest to Line, which builds on the small name helpers. Property ids are
// looked up among the shared ids first and then among the blur levels; an id found in neither
// prints as "?" and its number. Changing a string here changes the expected lists in the tests
// that use it.
inline std::string PropertyName(int propertyId) {
  const int index = ReflectionShaderIds::IndexOf(propertyId);
  if (index >= 0) return "#" + std::to_string(index);
  const std::vector<int>& levels = ReflectionPass::LevelIds();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] == propertyId) return "level" + std::to_string(i);
  }
  return "?" + std::to_string(propertyId);
}

inline std::string TargetName(const engine::RenderTargetIdentifier& target) {
  switch (target.kind) {
    case engine::RenderTargetIdentifier::Kind::PropertyName:
      return PropertyName(target.propertyId);
    case engine::RenderTargetIdentifier::Kind::CameraTarget:
      return "camera";
    // Whichever texture is bound directly reads "history", so a line cannot tell two such textures
    // apart; tests that care must compare ids.
    case engine::RenderTargetIdentifier::Kind::Texture:
      return "history";
    default:
      return "none";
  }
}

inline std::string RendererName(engine::ObjectId id) {
  // Commands store an id, not a pointer, so the renderer may be destroyed by the time the log is
  // read. An id that resolves to nothing, or to something other than a renderer, gives "gone".
  const auto* renderer = dynamic_cast<const engine::Renderer*>(engine::ObjectTable::Resolve(id));
  return renderer != nullptr ? renderer->GetGameObject().Name() : "gone";
}

inline std::string Number(float v) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 1920.0f prints as 1920 and 0.03f as
  // 0.03, which hides float noise from the literal lists.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

inline std::string FormatName(int format) {
  switch (format) {
    case engine::RenderTextureFormat::ARGB32:
      return "ARGB32";
    case engine::RenderTextureFormat::ARGBHalf:
      return "ARGBHalf";
    case engine::RenderTextureFormat::RHalf:
      return "RHalf";
    case engine::RenderTextureFormat::RGHalf:
      return "RGHalf";
    default:
      // Formats without a name here fall back to their number, so an unexpected one still shows in
      // a failed comparison.
      return std::to_string(format);
  }
}

inline std::string Line(const engine::RenderCommand& c) {
  using K = engine::RenderCommandKind;
  switch (c.kind) {
    case K::GetTemporary:
      // Reads for example "get #42 1920x1080 ARGBHalf depth point". The word depth appears when
      // there are depth bits, and a filter mode other than 0 reads as bilinear.
      return "get " + PropertyName(c.propertyId) + " " + std::to_string(c.descriptor.width) + "x" +
             std::to_string(c.descriptor.height) + " " + FormatName(c.descriptor.colorFormat) +
             (c.descriptor.DepthBufferBits() > 0 ? " depth" : "") + (c.filterMode == 0 ? " point" : " bilinear");
    case K::ReleaseTemporary:
      return "release " + PropertyName(c.propertyId);
    case K::SetGlobalTexture:
      return "global " + PropertyName(c.propertyId) + " = " + TargetName(c.target);
    case K::SetGlobalVector:
      return "vector " + PropertyName(c.propertyId) + " (" + Number(c.vector.x) + ", " + Number(c.vector.y) + ", " +
             Number(c.vector.z) + ", " + Number(c.vector.w) + ")";
    case K::SetRenderTarget:
      return "target " + TargetName(c.target);
    case K::Clear:
      // The parts follow the flag bits, so a clear of colour and depth without stencil reads
      // "clear colour depth".
      return std::string("clear") + ((c.clearFlags & engine::ClearFlag::Color) ? " colour" : "") +
             ((c.clearFlags & engine::ClearFlag::Depth) ? " depth" : "") +
             ((c.clearFlags & engine::ClearFlag::Stencil) ? " stencil" : "");
    case K::DrawMesh:
      return "quad pass " + std::to_string(c.shaderPass);
    case K::DrawRenderer:
      return "draw " + RendererName(c.renderer) + " sub " + std::to_string(c.submesh) + " pass " +
             std::to_string(c.shaderPass);
    case K::SetKeyword:
      // The probe keyword gets a short name; other keywords appear under their full one.
      return std::string("keyword ") + (c.name == reflection_names::kProbeKeyword ? "probe" : c.name) +
             (c.flag ? " on" : " off");
    case K::ConfigureInput:
      return "inputs " + std::to_string(c.inputs);
    case K::GraphPass:
      return "graph " + c.name;
    default:
      return "other";
  }
}

// The lines of the commands the main pass recorded in a camera's render (blits folded).
inline std::vector<std::string> MainPassLines(const engine::CameraRenderRecord& record, bool withInputs = false) {
  // Stays -1 when the camera's record has no main pass, and the result is then an empty list.
  int main = -1;
  for (std::size_t i = 0; i < record.passes.size(); ++i) {
    if (record.passes[i].name == reflection_names::kMainPassProfile) main = static_cast<int>(i);
  }
  std::vector<const engine::RenderCommand*> commands;
  for (const engine::RenderCommand& c : record.commands) {
    // The second test is needed because commands recorded outside a pass carry -1 too: without it,
    // a record with no main pass would return those.
    if (c.pass != main || main < 0) continue;
    if (c.kind == engine::RenderCommandKind::GraphPass) continue;
    // Input requests are left out unless asked for, so that the usual lists start at the first
    // drawing command.
    if (c.kind == engine::RenderCommandKind::ConfigureInput && !withInputs) continue;
    commands.push_back(&c);
  }
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const engine::RenderCommand& c = *commands[i];
    // Three commands in a row make a blit, and the middle one must bind shared id 0. A target
    // followed directly by a quad, such as "target #48" and "quad pass 13", stays as separate
    // lines. The bound on i keeps the look-ahead inside the list.
    if (c.kind == engine::RenderCommandKind::SetRenderTarget && i + 2 < commands.size() &&
        commands[i + 1]->kind == engine::RenderCommandKind::SetGlobalTexture && commands[i + 2]->kind == engine::RenderCommandKind::DrawMesh &&
        commands[i + 1]->propertyId == ReflectionShaderIds::Id(0)) {
      lines.push_back("blit " + TargetName(commands[i + 1]->target) + " -> " + TargetName(c.target) + " pass " +
                      std::to_string(commands[i + 2]->shaderPass));
      // Skips the texture and the quad; the loop's own step then moves past the target, three
      // commands in total.
      i += 2;
      continue;
    }
    lines.push_back(Line(c));
  }
  return lines;
}

// The main pass's quad and renderer draws, in order.
inline std::vector<const engine::RenderCommand*> MainPassDraws(const engine::CameraRenderRecord& record) {
  std::vector<const engine::RenderCommand*> draws;
  for (const engine::RenderCommand& c : record.commands) {
    // Selects by kind and not by pass index. The renderer-list draws of the mask and data passes
    // have the kind Draw, so they are not picked up here.
    if (c.kind == engine::RenderCommandKind::DrawMesh || c.kind == engine::RenderCommandKind::DrawRenderer) draws.push_back(&c);
  }
  return draws;
}

}  // namespace gamecore::testing
