// Materials as data: a shader name and float properties keyed by the engine's id of a property
// name. A copy is a new material with the same shader and floats; a material lives until
// Destroy (or the runtime's end), and references to it then read absent.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"

namespace engine {

class Shader;

// A material's values and switched-on keywords at one moment, as a draw command logs them.
struct MaterialSnapshot {
  ObjectId material;
  std::map<int, float> floats;
  std::map<int, Vector4> vectors;
  std::map<int, Color> colors;
  std::map<int, ObjectId> textures;  // none: set to none
  std::map<int, Matrix4x4> matrices;
  std::set<std::string> keywords;

  bool HasKeyword(const std::string& keyword) const { return keywords.count(keyword) != 0; }
  // Absent entries read as the material's defaults: 0, (0, 0, 0, 0), none.
  float Float(int id) const;
  Vector4 VectorAt(int id) const;
  ObjectId Texture(int id) const;
};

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
  void SetTexture(const std::string& name, Object* texture) { SetTexture(PropertyToId(name), texture); }
  Object* GetTexture(const std::string& name) const { return GetTexture(PropertyToId(name)); }
  Color GetColor(const std::string& name) const { return GetColor(PropertyToId(name)); }

  // Vectors and matrices by property id; never set reads zero (vector) or identity (matrix).
  void SetVector(int propertyId, Vector4 value) { vectors_[propertyId] = value; }
  Vector4 GetVector(int propertyId) const;
  void SetMatrix(int propertyId, const Matrix4x4& value) { matrices_[propertyId] = value; }
  Matrix4x4 GetMatrix(int propertyId) const;

  // Whether the property was set on the material (copies included).
  bool HasFloat(const std::string& name) const { return HasFloat(PropertyToId(name)); }
  bool HasTexture(int propertyId) const { return textures_.count(propertyId) != 0; }
  bool HasTexture(const std::string& name) const { return HasTexture(PropertyToId(name)); }
  bool HasColor(int propertyId) const { return colors_.count(propertyId) != 0; }
  bool HasVector(int propertyId) const { return vectors_.count(propertyId) != 0; }

  // Shader keywords. The keyword space is what the shader declares; only a declared keyword
  // can be switched on. Both are copied with the material.
  void DeclareKeyword(const std::string& keyword) { keywordSpace_.insert(keyword); }
  bool HasLocalKeyword(const std::string& keyword) const { return keywordSpace_.count(keyword) != 0; }
  // Switches a declared keyword on or off; nothing for an undeclared one.
  void SetKeyword(const std::string& keyword, bool on);
  bool IsKeywordEnabled(const std::string& keyword) const { return enabledKeywords_.count(keyword) != 0; }
  // Switches a keyword by name, declared or not (the keyword's text is what the shader reads).
  void EnableKeyword(const std::string& keyword) { enabledKeywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { enabledKeywords_.erase(keyword); }

  // Its values and keywords now.
  MaterialSnapshot Snapshot() const;

 private:
  std::string shader_;
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, Color> colors_;
  std::unordered_map<int, Ref<Object>> textures_;
  std::unordered_map<int, Vector4> vectors_;
  std::unordered_map<int, Matrix4x4> matrices_;
  std::set<std::string> keywordSpace_;
  std::set<std::string> enabledKeywords_;
};

}  // namespace engine
