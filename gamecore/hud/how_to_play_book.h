// HowToPlayBook: the help book. Stand-in: its instance and the help media it holds per page,
// which objectives hand out as their help video or picture; the pages come with the
// interface's own work.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "engine/ui/sprite.h"

namespace gamecore {

// A help video, by its asset name; empty for none.
using VideoClipRef = std::string;

class HowToPlayBook : public engine::Component {
 public:
  static HowToPlayBook* Instance() { return engine::SceneInstance<HowToPlayBook>::Get(); }

  std::map<int, VideoClipRef> pageVideos;                // help page -> its video
  std::map<int, engine::Ref<engine::ui::Sprite>> pageImages;  // help page -> its picture

  // The video / picture of a help page on the live book; none without a book or an entry.
  static VideoClipRef VideoOf(int page) {
    const HowToPlayBook* book = Instance();
    if (book == nullptr) return {};
    auto it = book->pageVideos.find(page);
    return it != book->pageVideos.end() ? it->second : VideoClipRef{};
  }
  static engine::ui::Sprite* ImageOf(int page) {
    const HowToPlayBook* book = Instance();
    if (book == nullptr) return nullptr;
    auto it = book->pageImages.find(page);
    return it != book->pageImages.end() ? it->second.Get() : nullptr;
  }

  static void Reset() { engine::SceneInstance<HowToPlayBook>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<HowToPlayBook>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<HowToPlayBook>::Release(this); }
};

}  // namespace gamecore
