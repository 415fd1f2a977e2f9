// ShowHideToggle: shows, hides or re-shows a target object; the show waits for the watched
// component's object link.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

// A component that links to one object; the toggle shows its target only while it is set.
class ObjectLinkSource {
 public:
  virtual ~ObjectLinkSource() = default;
  virtual bool HasObjectLink() const = 0;
};

class ShowHideToggle : public engine::Component {
 public:
  engine::Ref<engine::Component> Watched;  // must offer ObjectLinkSource
  engine::Ref<engine::Component> Target;

  void Hide();
  void ShowIfLinked();
  // Off, then on again: the target's enable-time behaviour runs anew.
  void Reshow();
};

}  // namespace gamecore
