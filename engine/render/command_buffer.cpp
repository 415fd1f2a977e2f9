// Command recording, execution and the per-camera temporaries.
#include "engine/render/command_buffer.h"

#include <map>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

// One map serves the whole process and is keyed by shader property alone, not by camera, so a
// temporary stays visible to later commands until ReleaseTemporaryRT is carried out or FreeAll or
// Reset empties the map.
std::map<int, Ref<RenderTexture>>& Temporaries() {
  static std::map<int, Ref<RenderTexture>> temporaries;
  return temporaries;
}

// Outside a camera's render there is no current record, and the resource events then carry an
// empty id.
ObjectId CurrentCamera() {
  const CameraRenderRecord* record = RenderLog::Current();
  return record != nullptr ? record->camera : ObjectId{};
}

// The renderers are selected here, when the draw is carried out, not when it was recorded. Their
// ids are stored in the order SelectForDraw returns them, so command.drawn is also the draw order.
RenderCommand DrawCommand(const CullingResults& culling, const DrawingSettings& drawing,
                          const FilteringSettings& filtering) {
  RenderCommand command;
  command.kind = RenderCommandKind::Draw;
  command.filtering = filtering;
  command.tags = drawing.shaderPassNames;
  command.sortingCriteria = drawing.sortingCriteria;
  command.overrideMaterial = drawing.overrideMaterial.Id();
  command.overridePass = drawing.overrideMaterialPassIndex;
  for (Renderer* renderer : SelectForDraw(culling, drawing, filtering)) command.drawn.push_back(renderer->Id());
  return command;
}

// Applies the commands that change state later commands can read: temporaries, global textures and
// vectors, keywords. Kinds that fall to the default, such as SetRenderTarget and Clear, have no
// effect here and exist only as log entries written by Run.
void Carry(const RenderCommand& command) {
  switch (command.kind) {
    case RenderCommandKind::GetTemporary: {
      // Indexing creates an empty slot for a new id. If the slot already holds a live texture, the
      // request is skipped and the old texture kept, even if the descriptor differs: asking for
      // 256x256 under an id that holds 512x512 leaves the 512x512 one.
      Ref<RenderTexture>& slot = Temporaries()[command.propertyId];
      if (!slot) {
        const RenderTextureDescriptor& d = command.descriptor;
        RenderTexture* texture = RenderTexture::Create(d.width, d.height, d.DepthBufferBits(), d.colorFormat);
        if (texture != nullptr) {
          texture->SetFilterMode(static_cast<FilterMode>(command.filterMode));
          RenderLog::AddResource({0, RenderResourceEventKind::TemporaryMade, texture->Name(), texture->Id(),
                                  command.propertyId, d.width, d.height, CurrentCamera()});
        }
        slot = texture;
      }
      break;
    }
    case RenderCommandKind::ReleaseTemporary: {
      auto it = Temporaries().find(command.propertyId);
      // Releasing an id that has no entry changes nothing, though Run still logs the command.
      if (it != Temporaries().end()) {
        if (RenderTexture* texture = it->second.Get()) {
          // The event reads the texture's name, id and size, so it has to be written before
          // Destroy.
          RenderLog::AddResource({0, RenderResourceEventKind::TemporaryReleased, texture->Name(), texture->Id(),
                                  command.propertyId, texture->Width(), texture->Height(), CurrentCamera()});
          RenderTexture::Destroy(texture);
        }
        // The entry goes even when its texture was already gone, so the next request for this id
        // starts from an empty slot.
        Temporaries().erase(it);
      }
      break;
    }
    case RenderCommandKind::SetGlobalTexture: {
      // Stays null for any other target kind, and the global is then set to null.
      Object* texture = nullptr;
      if (command.target.kind == RenderTargetIdentifier::Kind::PropertyName) {
        // The name is resolved at execution, so the GetTemporaryRT for it must be carried out
        // earlier, in this buffer or a previous one.
        texture = RenderTemporaries::Get(command.target.propertyId);
      } else if (command.target.kind == RenderTargetIdentifier::Kind::Texture) {
        texture = ObjectTable::Resolve(command.target.texture);
      }
      Shader::SetGlobalTexture(command.propertyId, texture);
      break;
    }
    case RenderCommandKind::SetGlobalVector:
      Shader::SetGlobalVector(command.propertyId, command.vector);
      break;
    case RenderCommandKind::SetKeyword:
      if (command.flag) {
        Shader::EnableKeyword(command.name);
      } else {
        Shader::DisableKeyword(command.name);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void CommandBuffer::GetTemporaryRT(int propertyId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
  RenderCommand c;
  c.kind = RenderCommandKind::GetTemporary;
  c.propertyId = propertyId;
  c.descriptor = descriptor;
  c.filterMode = static_cast<int>(filter);
  commands_.push_back({std::move(c), {}, {}});
}

void CommandBuffer::ReleaseTemporaryRT(int propertyId) {
  RenderCommand c;
  c.kind = RenderCommandKind::ReleaseTemporary;
  c.propertyId = propertyId;
  commands_.push_back({std::move(c), {}, {}});
}

void CommandBuffer::SetGlobalTexture(int propertyId, RenderTargetIdentifier target) {
  RenderCommand c;
  c.kind = RenderCommandKind::SetGlobalTexture;
  c.propertyId = propertyId;
  c.target = target;
  commands_.push_back({std::move(c), {}, {}});
}

void CommandBuffer::SetRenderTarget(RenderTargetIdentifier target) {
  RenderCommand c;
  c.kind = RenderCommandKind::SetRenderTarget;
  c.target = target;
  commands_.push_back({std::move(c), {}, {}});
}

// The target is a by-value copy, so writing the mip, face and slice into it leaves the caller's
// identifier as it was.
void CommandBuffer::SetRenderTarget(RenderTargetIdentifier target, int mipLevel, int cubeFace, int depthSlice) {
  target.mipLevel = mipLevel;
  target.cubeFace = cubeFace;
  target.depthSlice = depthSlice;
  SetRenderTarget(target);
}

void CommandBuffer::SetGlobalVector(int propertyId, Vector4 value) {
  RenderCommand c;
  c.kind = RenderCommandKind::SetGlobalVector;
  c.propertyId = propertyId;
  c.vector = value;
  commands_.push_back({std::move(c), {}, {}});
}

void CommandBuffer::EnableShaderKeyword(const std::string& keyword) {
  RenderCommand c;
  c.kind = RenderCommandKind::SetKeyword;
  c.name = keyword;
  c.flag = true;
  commands_.push_back({std::move(c), {}, {}});
}

void CommandBuffer::DisableShaderKeyword(const std::string& keyword) {
  RenderCommand c;
  c.kind = RenderCommandKind::SetKeyword;
  c.name = keyword;
  c.flag = false;
  commands_.push_back({std::move(c), {}, {}});
}

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex, int shaderPass) {
  RenderCommand c;
  c.kind = RenderCommandKind::DrawMesh;
  // A null mesh is recorded as an empty id, and the draw is still logged.
  c.mesh = mesh != nullptr ? mesh->Id() : ObjectId{};
  c.matrix = matrix;
  c.submesh = submeshIndex;
  c.shaderPass = shaderPass;
  // The material travels beside the command as a reference, because its snapshot is taken only in
  // Run: a property changed between recording and execution shows up in the logged draw.
  commands_.push_back({std::move(c), {}, Ref<Material>(material)});
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int submeshIndex, int shaderPass) {
  RenderCommand c;
  c.kind = RenderCommandKind::DrawRenderer;
  c.renderer = renderer != nullptr ? renderer->Id() : ObjectId{};
  c.submesh = submeshIndex;
  c.shaderPass = shaderPass;
  commands_.push_back({std::move(c), {}, Ref<Material>(material)});
}

void CommandBuffer::ClearRenderTarget(int clearFlags, Color color, float depth, int stencil) {
  RenderCommand c;
  c.kind = RenderCommandKind::Clear;
  c.clearFlags = clearFlags;
  c.color = color;
  c.depth = depth;
  c.stencil = stencil;
  commands_.push_back({std::move(c), {}, {}});
}

// The command itself holds only its kind; the handle shares ownership of the list, which keeps the
// culling and settings alive until Run reads them.
void CommandBuffer::DrawRendererList(const RendererListHandle& list) {
  RenderCommand c;
  c.kind = RenderCommandKind::Draw;
  commands_.push_back({std::move(c), list, {}});
}

// Commands take one of three routes: list draws are built afresh and logged, mesh and renderer
// draws are logged with a material snapshot, and the rest go through Carry first.
void CommandBuffer::Run() const {
  for (const Recorded& r : commands_) {
    if (r.command.kind == RenderCommandKind::Draw) {
      // An invalid list draws nothing.
      if (r.list.IsValid()) RenderLog::Add(DrawCommand(r.list.list->culling, r.list.list->drawing, r.list.list->filtering));
      continue;
    }
    if (r.command.kind == RenderCommandKind::DrawMesh || r.command.kind == RenderCommandKind::DrawRenderer) {
      // The snapshot goes into a copy, so the recorded command stays without one and a second Run
      // takes a new snapshot. If the material is gone, the draw is logged without it.
      RenderCommand draw = r.command;
      if (const Material* material = r.material.Get()) draw.material = std::make_shared<const MaterialSnapshot>(material->Snapshot());
      RenderLog::Add(std::move(draw));
      continue;
    }
    Carry(r.command);
    RenderLog::Add(r.command);
  }
}

// Logged at the call, so it comes ahead of commands still waiting in a buffer that has not been
// executed.
void ScriptableRenderContext::DrawRenderers(const CullingResults& culling, const DrawingSettings& drawing,
                                            const FilteringSettings& filtering) {
  RenderLog::Add(DrawCommand(culling, drawing, filtering));
}

// Null means either that the id has no entry or that its texture no longer exists.
RenderTexture* RenderTemporaries::Get(int propertyId) {
  auto it = Temporaries().find(propertyId);
  return it == Temporaries().end() ? nullptr : it->second.Get();
}

// The camera is passed in rather than taken from the current record, so the events name it
// whatever record is current.
void RenderTemporaries::FreeAll(ObjectId camera) {
  for (auto& [id, ref] : Temporaries()) {
    if (RenderTexture* texture = ref.Get()) {
      RenderLog::AddResource({0, RenderResourceEventKind::TemporaryFreedAtCameraEnd, texture->Name(), texture->Id(), id,
                              texture->Width(), texture->Height(), camera});
      RenderTexture::Destroy(texture);
    }
  }
  // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
  Temporaries().clear();
}

// Only drops the entries: unlike FreeAll, it calls no Destroy and logs no event.
void RenderTemporaries::Reset() { Temporaries().clear(); }

}  // namespace engine
