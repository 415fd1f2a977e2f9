// Shaders as data: a named asset a material is made from, with its passes' tags and its render
// queue. Shader::Find looks a name up among the registered shader entries (the content's list
// of the game's shaders). Global shader state (textures, floats, keywords) lives here too.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector4.h"

namespace engine {

class Shader : public Object {
 public:
  explicit Shader(std::string name) : Object(std::move(name)) {}

  // The tag of each pass, in pass order.
  std::vector<std::string> passTags;
  int renderQueue = 2000;

  // The index of the first pass whose tag is tag; -1 when none.
  int FindPass(const std::string& tag) const;

  static Shader* Create(std::string name);
  static void Destroy(Shader* shader);
  static void Reset();

  // The entries Shader::Find knows: name, pass tags, queue (a later entry of a name replaces
  // the earlier one). Content registers them; Reset forgets them.
  static void Register(const std::string& name, std::vector<std::string> passTags, int renderQueue);
  // The shader of a registered name (made once per runtime); none for an unknown name.
  static Shader* Find(const std::string& name);

  // Global shader state, read by every material.
  static void SetGlobalTexture(int propertyId, Object* texture);
  static Object* GetGlobalTexture(int propertyId);
  static void SetGlobalFloat(int propertyId, float value);
  static float GetGlobalFloat(int propertyId);  // 0 when never set
  static void SetGlobalVector(int propertyId, Vector4 value);
  static Vector4 GetGlobalVector(int propertyId);  // zero when never set
  static void EnableKeyword(const std::string& keyword);
  static void DisableKeyword(const std::string& keyword);
  static bool IsKeywordEnabled(const std::string& keyword);
  static void ResetGlobals();
};

}  // namespace engine
