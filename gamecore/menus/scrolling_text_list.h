// ScrollingTextList: a scroll view of created entries (headings, label/value pairs, spacers and
// further entries) that scrolls upward on unscaled time once running and raises Completed once,
// a short delay after the bottom is reached. CreditsHeadingRow and CreditsPairRow are the
// entries' text holders.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scrollbar.h"

namespace gamecore {

class CreditsHeadingRow : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  void SetText(const std::string& value) {
    if (engine::ui::Text* live = text.Get()) live->SetText(value);
  }
};

class CreditsPairRow : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> label;
  engine::Ref<engine::ui::Text> value;
  void SetLabel(const std::string& text) {
    if (engine::ui::Text* live = label.Get()) live->SetText(text);
  }
  void SetValue(const std::string& text) {
    if (engine::ui::Text* live = value.Get()) live->SetText(text);
  }
};

class ScrollingTextList : public engine::Component {
 public:
  // --- scene references and settings, in declaration order ---
  engine::Ref<engine::ui::Scrollbar> scrollbar;  // 1 = top, 0 = bottom
  engine::Ref<engine::GameObject> content;       // parent of the created entries
  engine::PrefabRef spacerPrefab;
  engine::PrefabRef headingPrefab;
  engine::PrefabRef pairPrefab;
  engine::PrefabRef extraPrefab;
  float speed = 0.01f;  // scrollbar units per second of unscaled time
  bool running = false;
  engine::Event<> Completed;
  bool completed = false;
  float endDelay = 2.5f;  // seconds of unscaled time from the bottom to Completed

  engine::GameObject* AddHeading(const std::string& text);
  engine::GameObject* AddPair(const std::string& label, const std::string& value);
  // A height of 0 or more sets the entry's height; a negative one keeps the prefab's.
  engine::GameObject* AddSpacer(float height);
  engine::GameObject* AddExtra();
  void SetSpeed(float unitsPerSecond);
  void SetDuration(float seconds);
  void Restart();

 protected:
  void Update() override;

 private:
  engine::GameObject* AddEntry(engine::PrefabRef prefab);
  void ScrollToTop();
};

}  // namespace gamecore
