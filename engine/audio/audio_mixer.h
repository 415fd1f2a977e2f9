// AudioMixer: a mixer asset whose exposed parameters (group levels in decibels) are set by name.
// Every set is written to the audio log as a volume entry named after the parameter.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

class AudioMixer {
 public:
  // Sets the named parameter; false (and nothing stored) for an empty name.
  bool SetFloat(const std::string& name, float decibels);
  // The parameter's value; none when it was never set.
  std::optional<float> GetFloat(const std::string& name) const;

 private:
  std::map<std::string, float> parameters_;
};

}  // namespace engine
