// ObjectiveBase and CountingObjectiveBase: rows, texts, capture and the reward on completion.
#include "gamecore/economy/objective_base.h"

#include "engine/core/game_object.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/objective_hud_entry.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

// Gives an objective its HUD row, its localized texts and its way out of the level. Setup stores
// the row, which may be null, and the text and marker helpers then do nothing without it. Complete
// takes the objective out of the registry first and cleans up its listeners second. Counting
// objectives build on this: their Setup takes a starting count, subscribes and draws the row, and
// AdvanceProgress pays the reward and completes once Progress reaches Target.
void ObjectiveBase::Setup(ObjectiveHudEntry* entry) { Entry = entry; }

void ObjectiveBase::Complete() {
  // Remove keeps a shared reference to this object, so Cleanup still runs on a live objective. For
  // a counting objective, Remove may already have registered and set up a successor before this
  // Cleanup runs.
  ObjectiveRegistry::Remove(*this);
  Cleanup();
}

std::string ObjectiveBase::Highlight(std::int32_t n) {
  return std::string(economy_names::kHighlightPrefix) + IntStringCache::ToText(n) +
         std::string(economy_names::kHighlightSuffix);
}

// KeyName is virtual, so a class that inherits its behaviour can still have its own texts:
// Objective25 derives from Objective19 but looks up keys built with "25".
std::string ObjectiveBase::Key(std::string_view suffix) const {
  return std::string(economy_names::kObjectiveKeyPrefix) + KeyName() + std::string(suffix);
}

std::string ObjectiveBase::Localized(std::string_view suffix, const std::vector<FormatArg>& args) const {
  const std::string text = Localization::Get(Key(suffix));
  // Without arguments the text is returned as stored, so braces in it are not read as
  // placeholders.
  if (args.empty()) return text;
  try {
    return CompositeFormat::Format(text, args);
  } catch (const FormatError&) {
    // A translation with a broken placeholder shows up unformatted instead of throwing into the
    // HUD code.
    return text;
  }
}

// Exactly one of the two marks is meant to be on: true shows the level mark, false the side mark.
// Either mark may be missing from the row.
void ObjectiveBase::ShowMarker(bool main) {
  ObjectiveHudEntry* entry = Entry.Get();
  if (entry == nullptr) return;
  if (engine::GameObject* m = entry->LevelObjectiveMark.Get()) m->SetActive(main);
  if (engine::GameObject* s = entry->SideObjectiveMark.Get()) s->SetActive(!main);
}

void ObjectiveBase::SetLabel(const std::string& text) {
  ObjectiveHudEntry* entry = Entry.Get();
  if (entry == nullptr) return;
  if (engine::ui::Text* label = entry->DescriptionText.Get()) label->SetText(text);
}

// --- counting objectives ---

CountingObjectiveRecord CountingObjectiveBase::Capture() { return CountingObjectiveRecord{GetKind(), Progress, Target, Reward}; }

// Overwrites the defaults the factory chose: a kind-1 objective is created with 3 and 400, and a
// record holding 6 and 1000 replaces both. The record's kind is not copied, because it already
// decided which class was created.
void CountingObjectiveBase::Restore(const CountingObjectiveRecord& record) {
  Target = record.target;
  Progress = record.progress;
  Reward = record.reward;
}

void CountingObjectiveBase::AdvanceProgress() {
  // This tests Progress and does not change it, so the caller must have updated it first.
  // Overshooting the target completes too.
  if (Progress < Target) return;
  ScoreLedger::AddObjectivePoints(Reward);
  SfxPool* pool = SfxPool::Instance();
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool != nullptr && hub != nullptr) pool->Play2D(hub->countingObjectiveAdvanced);
  Complete();
}

// Here the target is argument 0 and the reward argument 1, while Render passes progress, target
// and reward. Translations of the two texts must number their placeholders accordingly.
std::string CountingObjectiveBase::GetText() { return Localized(economy_names::kTextSuffix, {Target, Highlight(Reward)}); }

void CountingObjectiveBase::Setup(ObjectiveHudEntry* entry) {
  ObjectiveBase::Setup(entry);
  ShowMarker(false);
  // The starting count is taken before subscribing, and the row is drawn last so that it shows
  // that count.
  TakeStartingCount();
  Subscribe();
  GlobalEvents::LanguageChanged().Add(engine::Delegate<void()>::Member<&CountingObjectiveBase::OnLanguageChanged>(this));
  Render();
}

void CountingObjectiveBase::Cleanup() {
  Unsubscribe();
  // The delegate must name the same method and object as in Setup. A listener left behind would
  // call into this object after the registry has let it go.
  GlobalEvents::LanguageChanged().Remove(engine::Delegate<void()>::Member<&CountingObjectiveBase::OnLanguageChanged>(this));
}

void CountingObjectiveBase::Render() {
  SetLabel(Localized(economy_names::kProgressSuffix, {Progress, Target, Highlight(Reward)}));
}

}  // namespace gamecore
