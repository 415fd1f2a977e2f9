// EventSequencePlayer: requests and their queue, the asset load, and the sequence, step, cue,
// dialogue and reveal routines.
#include "gamecore/core/event_sequence_player.h"

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/render/animator.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/core_names.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/material_highlighter.h"

namespace gamecore {
namespace {

// A copy of the registry's tile list, safe to walk while tiles are destroyed or registered.
std::vector<engine::Ref<HexTile>> RegisteredTiles() {
  const auto view = HexGridRegistry::GetTiles();
  return std::vector<engine::Ref<HexTile>>(view.begin(), view.end());
}

// Also the condition FinishRoutine waits on, which is why it is a plain function without
// arguments.
bool IsSequenceOnTop() { return InputContextStack::GetCurrent() == InputContext::EventSequence; }

// The audio clip a hub clip name stands for, or none.
engine::AudioClip* HubClip(const AudioClipRef AssetReferenceHub::*clip) {
  // Taking a pointer to member lets CueRoutine name a clip without first checking that the hub
  // exists.
  AssetReferenceHub* hub = AssetReferenceHub::Instance();
  return hub != nullptr ? engine::AudioClip::Find(hub->*clip) : nullptr;
}

// The position of the step's focus target, when the word names one that exists.
bool FocusTarget(const std::string& word, engine::Vector3& position) {
  if (word == core_names::kFocusBoostBuilding) {
    for (const auto& building : BoostBuilding::AllBuildings()) {
      // The first building in list order with level 0 and type 2 wins. When none matches, position
      // stays unwritten and StepRoutine leaves the camera alone.
      if (building && building->level == 0 && building->buildingType == 2) {
        position = building->GetTransform().Position();
        return true;
      }
    }
    return false;
  }
  if (word == core_names::kFocusAttachmentTile) {
    for (const auto& tile : RegisteredTiles()) {
      if (tile && tile->attachmentA) {
        position = tile->GetTransform().Position();
        return true;
      }
    }
    return false;
  }
  if (word == core_names::kFocusFixedPoint) {
    position = engine::Vector3(0.0f, 0.0f, -75.0f);
    return true;
  }
  if (word == core_names::kFocusTilePower) {
    for (const auto& power : TilePowerBase::AllPowers()) {
      if (!power) continue;
      position = power->GetTransform().Position();
      return true;
    }
    return false;
  }
  return false;
}

// Any one of these presses closes the dialogue. The hold keys, Space and Select, are read
// separately in DialogueRoutine.
bool EndKeyPressed() {
  return InputState::WasKeyPressed(engine::Key::Escape) ||
         InputState::WasPlayerPressed(InputPlayer::First, static_cast<LogicalButton>(CoreHelpers::CancelButtonId())) ||
         InputState::WasPlayerPressed(InputPlayer::First, static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId())) ||
         InputState::WasMousePressed(MouseButtonId::Right) || InputState::WasMousePressed(MouseButtonId::Left);
}

}  // namespace

EventSequencePlayer* EventSequencePlayer::Instance() { return engine::SceneInstance<EventSequencePlayer>::Get(); }

void EventSequencePlayer::Reset() { engine::SceneInstance<EventSequencePlayer>::Reset(); }

void EventSequencePlayer::Awake() { engine::SceneInstance<EventSequencePlayer>::Claim(this); }

void EventSequencePlayer::OnDestroy() { engine::SceneInstance<EventSequencePlayer>::Release(this); }

// Tells whether the sequence context is on top, which is not the same as running_: while a dialog
// covers a sequence this is false but running_ stays true.
bool EventSequencePlayer::IsRunning() { return IsSequenceOnTop(); }

// An unknown word lasts 0 seconds, which CueRoutine turns into a wait of a single frame.
float EventSequencePlayer::CueDuration(const std::string& word) {
  if (word == core_names::kCueWord1 || word == core_names::kCueWord3) return 2.1f;
  if (word == core_names::kCueWord2) return 2.0f;
  return 0.0f;
}

// Counts the characters of UTF-8 text by skipping continuation bytes, so a multi-byte character
// counts once. Spaces are left out, but tabs and line breaks count. "a é" is four bytes and gives
// 2.
std::int32_t EventSequencePlayer::CountReadingCharacters(const std::string& text) {
  std::int32_t count = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0u) == 0x80u) continue;  // a continuation byte of a multi-byte character
    if (byte == 0x20u) continue;
    ++count;
  }
  return count;
}

void EventSequencePlayer::Update() {
  if (running_ || requestQueue.empty()) return;
  // The request is moved out before pop_front destroys its entry. It has to be off the queue
  // before RequestSequence runs, since that call may append to the same queue.
  auto [key, callback] = std::move(requestQueue.front());
  requestQueue.pop_front();
  RequestSequence(key, std::move(callback));
}

void EventSequencePlayer::RequestSequence(const std::string& key, Callback callback) {
  // Both tests are needed: running_ also covers the time when a dialog hides the sequence context,
  // and the second covers a context on top that no request here accounts for.
  if (running_ || IsSequenceOnTop()) {
    requestQueue.emplace_back(key, std::move(callback));
    return;
  }
  // Set before the load starts, so a request made while the asset is still loading is queued and
  // does not start a second sequence.
  running_ = true;
  InputContextStack::Push(InputContext::EventSequence);
  // The renderers are gathered once and reused. A dead first entry is taken to mean that the
  // overlay was destroyed, and the whole list is then built anew from the current root.
  if (overlayRenderers.empty() || !overlayRenderers.front()) {
    overlayRenderers.clear();
    UiRoot* root = UiRoot::Instance();
    if (root != nullptr && root->sequenceOverlay) {
      for (engine::Renderer* renderer : root->sequenceOverlay->GetComponentsInChildren<engine::Renderer>(true)) {
        overlayRenderers.emplace_back(renderer);
      }
    }
  }
  StartCoroutine(LoadRoutine(engine::Addressables::LoadAssetAsync(key), std::move(callback)));
}

// The operation is taken by value, so the coroutine frame keeps it alive until the load is through
// and its result has been read.
engine::Coroutine EventSequencePlayer::LoadRoutine(std::shared_ptr<engine::AssetLoadOperation> operation,
                                                   Callback callback) {
  std::shared_ptr<engine::AsyncOperation> wait = operation;
  co_await wait;
  OnSequenceLoaded(operation, std::move(callback));
}

void EventSequencePlayer::OnSequenceLoaded(const std::shared_ptr<engine::AssetLoadOperation>& operation,
                                           Callback callback) {
  if (operation->Succeeded()) {
    try {
      // The script holds its own parsed data, so the asset can be released before the first step
      // runs. A parse error skips this release and reaches the one below, so a loaded asset is
      // released once either way.
      SequenceScript script = engine::JsonUtility::FromJson<SequenceScript>(operation->Result()->Text());
      engine::Addressables::Release(operation);
      StartSequence(std::move(script.steps), std::move(callback));
      return;
    } catch (const engine::JsonError& error) {
      engine::Debug::LogError(std::string(core_names::kSequenceLoadFailed) + operation->Key() + ": " + error.what());
    }
    engine::Addressables::Release(operation);
  } else {
    engine::Debug::LogError(std::string(core_names::kSequenceLoadFailed) + operation->Key());
  }
  // A failed load ends through the same routine as a played sequence. Without it the context would
  // stay pushed and running_ would stay true, which would block every queued request.
  StartCoroutine(FinishRoutine(std::move(callback)));
}

void EventSequencePlayer::StartSequence(std::vector<SequenceStep> steps, Callback callback) {
  StartCoroutine(RunSequenceRoutine(std::move(steps), std::move(callback)));
}

engine::Coroutine EventSequencePlayer::RunSequenceRoutine(std::vector<SequenceStep> steps, Callback callback) {
  bool hudWasActive = false;
  if (GameHud* hud = GameHud::Instance()) {
    // The HUD's state is remembered and put back at the end, so a HUD that was already hidden
    // stays hidden.
    hudWasActive = hud->GetGameObject().ActiveSelf();
    hud->GetGameObject().SetActive(false);
  }
  if (UiRoot* root = UiRoot::Instance(); root != nullptr && root->sequenceOverlay) {
    root->sequenceOverlay->SetActive(true);
  }
  // Started without waiting, so the reveal runs beside the first step. The overlay is already
  // active at this point.
  StartCoroutine(RevealRoutine());
  for (const SequenceStep& step : steps) {
    // Awaiting each step keeps them strictly in order: the next begins only after the cue and
    // dialogue of this one have ended.
    auto child = StepRoutine(step);
    co_await child;
  }
  // The root is looked up again because many frames may have passed since the start and the
  // earlier one may be gone.
  if (UiRoot* root = UiRoot::Instance(); root != nullptr && root->sequenceOverlay) {
    root->sequenceOverlay->SetActive(false);
  }
  // The HUD is restored before the finish, so the callback finds it in its earlier state.
  if (GameHud* hud = GameHud::Instance()) hud->GetGameObject().SetActive(hudWasActive);
  auto finish = FinishRoutine(std::move(callback));
  co_await finish;
}

// The end of a request: once context 3 is on top again (a dialog opened over the sequence has
// closed), it is popped, the request stops counting as running and the callback runs.
engine::Coroutine EventSequencePlayer::FinishRoutine(Callback callback) {
  if (running_ && !IsSequenceOnTop()) co_await engine::WaitUntil(&IsSequenceOnTop);
  InputContextStack::PopIfTop(InputContext::EventSequence);
  // Cleared before the callback, so that a callback which asks for another sequence can start it
  // directly; otherwise its request would be queued behind this finished one.
  running_ = false;
  if (callback) callback();
}

// Plays one step: highlight, camera focus, then the cue and after it the dialogue, each waited
// for. The step is taken by value, so the frame owns its texts across the waits.
engine::Coroutine EventSequencePlayer::StepRoutine(SequenceStep step) {
  UiRoot* root = UiRoot::Instance();
  if (root != nullptr && root->sequenceHighlighter) {
    const HighlightRequest request{step.highlight.lookMode, step.highlight.textureVariant};
    // Only the second cue word fades the highlight. Every other step sets it directly, including
    // one with no action.
    if (step.action == core_names::kCueWord2) {
      root->sequenceHighlighter->StartFade(request);
    } else {
      root->sequenceHighlighter->SetOverride(request);
    }
  }
  engine::Vector3 target;
  // FocusTarget writes target only when it returns true, so the order of this test matters.
  if (!step.focus.empty() && FocusTarget(step.focus, target)) {
    if (CameraRig* rig = CameraRig::Instance()) {
      rig->FocusOn(target - engine::Vector3(0.0f, 0.0f, kFocusOffsetZ), true, kFocusDistance);
    }
  }
  if (!step.action.empty()) {
    auto cue = CueRoutine(step.action);
    co_await cue;
  }
  if (!step.text.empty()) {
    auto dialogue = DialogueRoutine(step.text, step.heading);
    co_await dialogue;
  }
  // Called after every step, even one that moved no camera, so no focus carries over into the next
  // step.
  if (CameraRig* rig = CameraRig::Instance()) rig->EndFocus(true);
}

engine::Coroutine EventSequencePlayer::CueRoutine(std::string word) {
  const bool cue1 = word == core_names::kCueWord1;
  const bool cue2 = word == core_names::kCueWord2;
  const bool cue3 = word == core_names::kCueWord3;
  UiRoot* root = UiRoot::Instance();
  // The first cue word fires no animator trigger. Any other word is itself the trigger's name,
  // even one outside the three known cues.
  if (!cue1 && root != nullptr && root->sequenceAnimator) root->sequenceAnimator->SetTrigger(word);
  engine::Ref<engine::AudioSource> source = root != nullptr ? root->sequenceAudio : engine::Ref<engine::AudioSource>();
  if (source) {
    source->Stop();
    // An unknown word keeps the source's present clip and loop setting, which then simply plays
    // again.
    if (cue1 || cue2 || cue3) {
      source->clip = HubClip(cue1 ? &AssetReferenceHub::sequenceCue1
                                  : (cue2 ? &AssetReferenceHub::sequenceCue2 : &AssetReferenceHub::sequenceCue3));
      source->loop = false;
    }
    source->Play();
  }
  float remaining = CueDuration(word);
  // Waits a frame before counting, so even a cue of 0 seconds takes one frame. With frames of 0.5
  // seconds, 2.1 goes to 1.6, 1.1, 0.6, 0.1 and -0.4, so the cue ends after five frames.
  co_await engine::NextFrame();
  remaining -= engine::Time::DeltaTime();
  while (remaining > 0.0f) {
    co_await engine::NextFrame();
    remaining -= engine::Time::DeltaTime();
  }
  // The idle loop follows the first two cues only. After the third, the cue clip is left to play
  // out with nothing started behind it.
  if ((cue1 || cue2) && source) {
    source->Stop();
    source->clip = HubClip(&AssetReferenceHub::sequenceIdleLoop);
    source->loop = true;
    source->Play();
  }
}

// Shows the text until its reading time is up or an end key is pressed.
engine::Coroutine EventSequencePlayer::DialogueRoutine(std::string textKey, std::string headingKey) {
  const std::string text = Localization::Get(textKey);
  UiRoot* root = UiRoot::Instance();
  if (root != nullptr) {
    if (root->sequenceHeadingText) root->sequenceHeadingText->SetText(Localization::Get(headingKey));
    if (root->sequenceMainText) root->sequenceMainText->SetText(text);
    if (root->sequenceDialogueBox) root->sequenceDialogueBox->SetEnabled(true);
  }
  bool hold = false;
  // The time is based on the localised text and not its key, so it follows the language. "Hi
  // there" counts 7 characters and adds seven times the per-character seconds to the base.
  float remaining = kDialogueBaseSeconds + kDialogueSecondsPerCharacter * static_cast<float>(CountReadingCharacters(text));
  while (true) {
    // Waiting first means that a press which closed the previous dialogue is not read again in the
    // same frame by this one.
    co_await engine::NextFrame();
    // Holding freezes the countdown without resetting it, so a second press carries on with the
    // time that was left.
    if (!hold) remaining -= engine::Time::DeltaTime();
    if (InputState::WasKeyPressed(engine::Key::Space) ||
        InputState::WasPlayerPressed(InputPlayer::First, LogicalButton::Select)) {
      hold = !hold;
    }
    // Tested before the hold, so an end key closes the dialogue even while it is held.
    if (EndKeyPressed()) break;
    if (remaining > 0.0f || hold) continue;
    break;
  }
  root = UiRoot::Instance();
  if (root != nullptr && root->sequenceDialogueBox) root->sequenceDialogueBox->SetEnabled(false);
}

// Keeps the overlay's renderers off for one frame after it is activated, then turns them on. The
// references are checked again after the wait, since a renderer may have been destroyed in
// between.
engine::Coroutine EventSequencePlayer::RevealRoutine() {
  for (const auto& renderer : overlayRenderers) {
    if (renderer) renderer->SetEnabled(false);
  }
  co_await engine::NextFrame();
  for (const auto& renderer : overlayRenderers) {
    if (renderer) renderer->SetEnabled(true);
  }
}

}  // namespace gamecore
