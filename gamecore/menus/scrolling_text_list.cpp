// The credits' scrolling list: entries made from their prefabs, the scroll on unscaled time and
// the one completion after the end delay.
#include "gamecore/menus/scrolling_text_list.h"

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace gamecore {

engine::GameObject* ScrollingTextList::AddEntry(engine::PrefabRef prefab) {
  // A new child goes after the content's other children.
  return engine::Instantiate(prefab, content.Get());
}

// Returns null when no entry could be created. A prefab without the row component, or a row
// without its text, still yields an entry but keeps the prefab's wording.
engine::GameObject* ScrollingTextList::AddHeading(const std::string& text) {
  engine::GameObject* entry = AddEntry(headingPrefab);
  if (entry == nullptr) return nullptr;
  if (CreditsHeadingRow* row = entry->GetComponent<CreditsHeadingRow>(); row != nullptr && row->text) {
    row->text->SetText(text);
  }
  return entry;
}

engine::GameObject* ScrollingTextList::AddPair(const std::string& label, const std::string& value) {
  engine::GameObject* entry = AddEntry(pairPrefab);
  if (entry == nullptr) return nullptr;
  if (CreditsPairRow* row = entry->GetComponent<CreditsPairRow>()) {
    if (row->label) row->label->SetText(label);
    if (row->value) row->value->SetText(value);
  }
  return entry;
}

engine::GameObject* ScrollingTextList::AddSpacer(float height) {
  engine::GameObject* entry = AddEntry(spacerPrefab);
  if (entry == nullptr || height < 0.0f) return entry;
  if (auto* rect = entry->GetComponent<engine::ui::RectTransform>()) {
    // Only the height is replaced; the width stays as the prefab has it.
    engine::Vector2 size = rect->SizeDelta();
    size.y = height;
    rect->SetSizeDelta(size);
  }
  return entry;
}

engine::GameObject* ScrollingTextList::AddExtra() { return AddEntry(extraPrefab); }

void ScrollingTextList::ScrollToTop() {
  if (engine::ui::Scrollbar* bar = scrollbar.Get()) bar->SetValue(1.0f);
}

void ScrollingTextList::SetSpeed(float unitsPerSecond) {
  speed = unitsPerSecond;
  ScrollToTop();
}

// The scrollbar travels from 1 to 0, a distance of 1, so 50 seconds give a speed of 0.02 per
// second. The duration has to be above 0. Scrolling is not started by this.
void ScrollingTextList::SetDuration(float seconds) {
  speed = 1.0f / seconds;
  ScrollToTop();
}

// Leaves completed and endDelay as they are, so a list that has already raised Completed scrolls
// again without raising it a second time.
void ScrollingTextList::Restart() {
  ScrollToTop();
  running = true;
}

void ScrollingTextList::Update() {
  if (!running) return;
  engine::ui::Scrollbar* bar = scrollbar.Get();
  if (bar == nullptr) return;
  const float dt = engine::Time::UnscaledDeltaTime();
  bar->SetValue(bar->Value() - dt * speed);
  // Tested after the bar has moved, so scrolling goes on even once completion has been reported.
  if (completed) return;
  if (bar->Value() > 0.0f) return;
  // The delay counts down only in frames that find the bar at the bottom. With 2.5 seconds and
  // frames of 0.5 the fifth such frame brings it to 0 and raises the event. Moving the bar up
  // pauses the count without restoring it.
  endDelay -= dt;
  if (endDelay > 0.0f) return;
  completed = true;
  Completed.Raise();
}

}  // namespace gamecore
