// The credits screen: opening and closing the credits scene, and the fixed credits it shows.
#include "gamecore/menus/credits_screen.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/coro/waits.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/menu_names.h"

namespace gamecore {
namespace {

// Opens the credits scene, fills its scrolling list from fixed tables and closes it when the list
// completes. Open marks the load as pending and pushes the input context; Start then claims the
// instance, clears the mark and calls Build. Build adds the rows and starts a routine that sets
// the list running one frame later. Close unloads the scene and takes the context back.
constexpr std::array<std::string_view, 3> kFixedHeadings = {"Tarnwell", "Thanks", "Made with"};
constexpr std::string_view kHeadingKey = "credits.heading_players";
// Build picks labels and values by position, so inserting or reordering an entry here or in
// kValues changes which texts are paired.
constexpr std::array<std::string_view, 17> kLabelKeys = {
    "credits.design",      "credits.programming", "credits.board",       "credits.art",
    "credits.sound",       "credits.music",       "credits.levels",      "credits.writing",
    "credits.testing",     "credits.translation", "credits.tools",       "credits.support",
    "credits.with",        "credits.special",     "credits.libraries",   "credits.fonts",
    "credits.engine"};
constexpr std::array<std::string_view, 10> kValues = {
    "The Tarnwell team",       "Tarnwell contributors", "Everyone who tested early builds",
    "Our translators",         "Every player who wrote to us", "Free software libraries",
    "Free fonts",              "Everyone who played",   "Everyone who shared a level",
    "You"};

// Label n (1-based) localised, value n (1-based) as it stands.
std::string Label(int n) { return Localization::Get(std::string(kLabelKeys[static_cast<std::size_t>(n - 1)])); }
// n must be 1 to 10; 0 would wrap to a huge index.
std::string Value(int n) { return std::string(kValues[static_cast<std::size_t>(n - 1)]); }

}  // namespace

const std::array<std::string_view, 3>& CreditsScreen::FixedHeadings() { return kFixedHeadings; }
std::string_view CreditsScreen::HeadingKey() { return kHeadingKey; }
const std::array<std::string_view, 17>& CreditsScreen::LabelKeys() { return kLabelKeys; }
const std::array<std::string_view, 10>& CreditsScreen::Values() { return kValues; }

// Static because the request comes before any screen instance exists to hold it.
bool& CreditsScreen::LoadPending() {
  static bool pending = false;
  return pending;
}

void CreditsScreen::Reset() {
  engine::SceneInstance<CreditsScreen>::Reset();
  LoadPending() = false;
}

void CreditsScreen::Open() {
  // The instance covers a screen that has started, the mark the time while its scene loads.
  // Without both, a second call could load the scene and push the context twice.
  if (Instance() != nullptr || LoadPending()) return;
  LoadPending() = true;
  engine::SceneManager::LoadSceneAsync(menu_names::kCreditsScene);
  InputContextStack::Push(InputContext::Credits);
}

void CreditsScreen::Close() {
  if (Instance() == nullptr) return;
  engine::SceneManager::UnloadSceneAsync(menu_names::kCreditsScene);
  InputContextStack::PopIfTop(InputContext::Credits);
}

void CreditsScreen::Start() {
  // The instance is claimed before the mark is cleared, so Open stays refused throughout the
  // handover.
  engine::SceneInstance<CreditsScreen>::Claim(this);
  LoadPending() = false;
  Build();
  if (ScrollingTextList* live = list.Get()) live->Completed.Add(engine::Delegate<void()>(&CreditsScreen::Close));
}

void CreditsScreen::OnDestroy() { engine::SceneInstance<CreditsScreen>::Release(this); }

void CreditsScreen::Build() {
  ScrollingTextList* entries = list.Get();
  // Without a list the routine is not started either.
  if (entries == nullptr) return;
  // 1.
  entries->AddSpacer(-1.0f);
  entries->AddSpacer(-1.0f);
  // 2.
  entries->AddHeading(std::string(kFixedHeadings[0]));
  // Entry label - 1 holds the value number for that label: label 2 takes value 2, so
  // "credits.programming" is paired with "Tarnwell contributors".
  static constexpr int kFirstValues[13] = {1, 2, 2, 1, 1, 1, 1, 3, 2, 1, 4, 1, 2};
  for (int label = 1; label <= 13; ++label) entries->AddPair(Label(label), Value(kFirstValues[label - 1]));
  // 3.
  entries->AddHeading(std::string(kFixedHeadings[1]));
  entries->AddPair(Label(14), Value(5));
  // 4.
  entries->AddHeading(std::string(kFixedHeadings[2]));
  entries->AddPair(Label(15), Value(6));
  entries->AddPair(Label(16), Value(7));
  entries->AddPair(Label(17), Value(7));
  // 5.
  entries->AddHeading(Localization::Get(std::string(kHeadingKey)));
  // One label is repeated for the last three values.
  for (const int value : {8, 9, 10}) entries->AddPair(Label(13), Value(value));
  // 6.
  entries->AddSpacer(1600.0f);
  entries->AddExtra();
  entries->AddSpacer(400.0f);
  // 7: a full pass takes 40 s.
  entries->speed = 0.025f;
  if (engine::ui::Scrollbar* bar = entries->scrollbar.Get()) bar->SetValue(1.0f);
  // 8.
  StartRoutine();
}

void CreditsScreen::StartRoutine() { StartCoroutine(CreditsScreenRoutine()); }

engine::Coroutine CreditsScreen::CreditsScreenRoutine() {
  // The layout settles in the first frame.
  co_await engine::NextFrame();
  // Fetched again because the list may have gone during the awaited frame.
  ScrollingTextList* entries = list.Get();
  if (entries == nullptr) co_return;
  // Build set this too, but before the layout had settled; repeating it fixes the starting
  // position.
  if (engine::ui::Scrollbar* bar = entries->scrollbar.Get()) bar->SetValue(1.0f);
  // Set last, so scrolling begins from the restored position.
  entries->running = true;
}

}  // namespace gamecore
