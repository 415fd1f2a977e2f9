// Materials as data: a shader name and float properties keyed by the engine's id of a property
// name. A copy is a new material with the same shader and floats; a material lives until
// Destroy (or the runtime's end), and references to it then read absent.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

class Material : public Object {
 public:
  Material(std::string name, std::string shader) : Object(std::move(name)), shader_(std::move(shader)) {}

  static Material* Create(std::string name, std::string shader = "UI/Default");
  // A new material with the source's name (" (Instance)" added), shader and floats.
  static Material* Instantiate(const Material& source);
  // Frees the material at once; nothing for none.
  static void Destroy(Material* material);
  static void Reset();

  // The engine's id of a property name: the same name gives the same id for the process.
  static int PropertyToId(const std::string& name);

  const std::string& Shader() const { return shader_; }
  // The render queue it draws in; -1: its shader's.
  int renderQueue = -1;
  void SetFloat(int propertyId, float value) { floats_[propertyId] = value; }
  void SetFloat(const std::string& name, float value) { SetFloat(PropertyToId(name), value); }
  // 0 when the float was never set.
  float GetFloat(int propertyId) const;
  float GetFloat(const std::string& name) const { return GetFloat(PropertyToId(name)); }
  bool HasFloat(int propertyId) const { return floats_.count(propertyId) != 0; }

  // Colours and textures by property id, copied with the material like the floats. A colour
  // never set reads (0, 0, 0, 0); a texture never set, or destroyed, reads null.
  void SetColor(int propertyId, Color value) { colors_[propertyId] = value; }
  Color GetColor(int propertyId) const;
  void SetTexture(int propertyId, Object* texture) { textures_[propertyId] = Ref<Object>(texture); }
  Object* GetTexture(int propertyId) const;

  // Shader keywords. The keyword space is what the shader declares; only a declared keyword
  // can be switched on. Both are copied with the material.
  void DeclareKeyword(const std::string& keyword) { keywordSpace_.insert(keyword); }
  bool HasLocalKeyword(const std::string& keyword) const { return keywordSpace_.count(keyword) != 0; }
  // Switches a declared keyword on or off; nothing for an undeclared one.
  void SetKeyword(const std::string& keyword, bool on);
  bool IsKeywordEnabled(const std::string& keyword) const { return enabledKeywords_.count(keyword) != 0; }

 private:
  std::string shader_;
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, Color> colors_;
  std::unordered_map<int, Ref<Object>> textures_;
  std::set<std::string> keywordSpace_;
  std::set<std::string> enabledKeywords_;
};

}  // namespace engine
