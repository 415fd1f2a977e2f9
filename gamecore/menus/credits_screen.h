// CreditsScreen: the credits, a scene of their own loaded over the title menu (or the pause
// menu's settings view). It fills its ScrollingTextList with the fixed credits, starts it after
// one frame and unloads its scene when the list completes. Input context 8 is on top while the
// credits are open.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "engine/coro/coroutine.h"
#include "gamecore/menus/scrolling_text_list.h"

namespace gamecore {

class CreditsScreen : public engine::Component {
 public:
  engine::Ref<ScrollingTextList> list;

  // The live screen, set when it starts; none before and once its scene is gone.
  static CreditsScreen* Instance() { return engine::SceneInstance<CreditsScreen>::Get(); }
  // Loads the credits scene and pushes context 8; nothing while a screen lives or while a load
  // asked for earlier has not started its screen yet.
  static void Open();
  // Unloads the credits scene and pops context 8 when it is on top; nothing without a live screen.
  static void Close();
  void Build();
  void StartRoutine();
  engine::Coroutine CreditsScreenRoutine();

  // The credits' texts: three fixed headings, one heading key, 17 label keys and 10 values.
  static const std::array<std::string_view, 3>& FixedHeadings();
  static std::string_view HeadingKey();
  static const std::array<std::string_view, 17>& LabelKeys();
  static const std::array<std::string_view, 10>& Values();

  static void Reset();

 protected:
  // The engine's start-up message.
  void Start() override;
  void OnDestroy() override;

 private:
  static bool& LoadPending();
};

}  // namespace gamecore
