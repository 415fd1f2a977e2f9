// NoticeFeed: short-lived text notices. Every posted text becomes its own notice object that
// is destroyed five seconds (scaled time) after its post, so several can be up at once.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_instance.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"

namespace gamecore {

// On the notice prefab: the text that shows the notice.
class NoticeEntry : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
};

class NoticeFeed : public engine::Component {
 public:
  engine::PrefabRef noticePrefab;  // carries a NoticeEntry
  engine::Ref<engine::GameObject> noticeParent;  // the layout container the notices go in

  static NoticeFeed* Instance() { return engine::SceneInstance<NoticeFeed>::Get(); }

  // A new notice with the text (an empty one too), destroyed 5 s later.
  void Post(const std::string& text);

  static void Reset() { engine::SceneInstance<NoticeFeed>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<NoticeFeed>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<NoticeFeed>::Release(this); }
};

}  // namespace gamecore
