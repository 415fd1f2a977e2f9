// The keyboard: one key control per key id, in id order, and the layout that names the keys.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_control.h"
#include "engine/input/input_device.h"
#include "engine/input/key.h"

namespace engine {

class Keyboard : public InputDevice {
 public:
  explicit Keyboard(std::string name = "Keyboard");
  ~Keyboard() override;

  // The keyboard that was added or used last; none when there is none.
  static Keyboard* Current();

  // The control of key; none for Key::None and ids outside the table.
  KeyControl* FindKey(Key key);
  const KeyControl* FindKey(Key key) const;
  KeyControl& operator[](Key key);
  // Every key control in id order (Space first).
  const std::vector<KeyControl*>& AllKeys() const { return allKeys_; }

  // The active layout's name and the labels it changes; keys it does not name keep their
  // default label.
  const std::string& KeyboardLayout() const { return layoutName_; }
  void SetKeyboardLayout(std::string name, std::vector<std::pair<Key, std::string>> labels);
  std::string KeyDisplayName(Key key) const;

 private:
  std::vector<std::unique_ptr<KeyControl>> keys_;
  std::vector<KeyControl*> allKeys_;
  std::string layoutName_ = "US";
  std::vector<std::pair<Key, std::string>> layoutLabels_;
};

}  // namespace engine
