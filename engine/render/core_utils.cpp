// Engine materials from shaders and the destruction of render assets.
#include "engine/render/core_utils.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"

namespace engine {

Material* CoreUtils::CreateEngineMaterial(const Shader* shader) {
  if (shader == nullptr) {
    Debug::LogError("CoreUtils.CreateEngineMaterial: no shader given, so no material made");
    return nullptr;
  }
  // The material is tied to its shader by name, not by pointer; SelectForDraw later finds the
  // shader again through Shader::Find.
  return Material::Create(shader->Name(), shader->Name());
}

// Each asset type has its own static Destroy, so the object's runtime type picks which one runs.
// An object that matches none of the four casts falls through untouched.
void CoreUtils::Destroy(Object* object) {
  if (object == nullptr) return;
  if (auto* material = dynamic_cast<Material*>(object)) {
    Material::Destroy(material);
  } else if (auto* mesh = dynamic_cast<Mesh*>(object)) {
    Mesh::Destroy(mesh);
  } else if (auto* texture = dynamic_cast<Texture2D*>(object)) {
    Texture2D::Destroy(texture);
  } else if (auto* renderTexture = dynamic_cast<RenderTexture*>(object)) {
    RenderTexture::Destroy(renderTexture);
  }
}

}  // namespace engine
