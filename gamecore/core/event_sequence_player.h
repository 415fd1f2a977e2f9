// EventSequencePlayer: plays short scripted sequences from JSON text assets loaded by key. Each
// step can highlight materials, fly the camera to a target, play an animated cue with its sound
// and show a localized dialogue box that waits for reading time or a key. While a sequence
// loads or runs, input context 3 is on top and further requests wait in a queue (first in, first
// out); the next one starts in the frame after the previous one ended.
//
// Idle -> loading -> running -> idle. A request counts as running from the request until its
// routine has ended; a dialog over the running sequence holds the end until context 3 is on top
// again, so the pop never misses and the callback always runs. A key that names no asset, or a
// text that is not a sequence script, is logged and ends as a finished sequence does.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/io/json_utility.h"
#include "engine/io/resources.h"
#include "engine/render/renderer.h"

namespace gamecore {

// The two values handed unchanged to the sequence view's material highlighter.
struct HighlightSpec {
  std::int32_t lookMode = 0;
  std::int32_t textureVariant = 0;
  friend bool operator==(const HighlightSpec&, const HighlightSpec&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"lookMode", &HighlightSpec::lookMode},
                      JsonField{"textureVariant", &HighlightSpec::textureVariant}};
  }
};

struct SequenceStep {
  std::string action;   // cue word; empty: none
  std::string focus;    // camera target word; empty: none
  std::string text;     // localisation key of the dialogue text; empty: no dialogue
  std::string heading;  // localisation key of the dialogue heading
  std::string extra;    // not read by the player
  HighlightSpec highlight;
  friend bool operator==(const SequenceStep&, const SequenceStep&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using S = SequenceStep;
    return std::tuple{JsonField{"action", &S::action}, JsonField{"focus", &S::focus},
                      JsonField{"text", &S::text},     JsonField{"heading", &S::heading},
                      JsonField{"extra", &S::extra},   JsonField{"highlight", &S::highlight}};
  }
};

struct SequenceScript {
  std::vector<SequenceStep> steps;
  static constexpr auto JsonFields() { return std::tuple{engine::JsonField{"steps", &SequenceScript::steps}}; }
};

class EventSequencePlayer : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Camera focus: the point this far before the target along world z, seen from this distance.
  static constexpr float kFocusOffsetZ = 75.0f;
  static constexpr float kFocusDistance = 180.0f;
  // Dialogue reading time: base seconds plus seconds per character other than a space.
  static constexpr float kDialogueBaseSeconds = 2.0f;
  static constexpr float kDialogueSecondsPerCharacter = 0.1f;

  static EventSequencePlayer* Instance();

  std::vector<engine::Ref<engine::Renderer>> overlayRenderers;  // filled lazily
  std::deque<std::pair<std::string, Callback>> requestQueue;

  // Virtual so that tests can stand in for the player.
  virtual void RequestSequence(const std::string& key, Callback callback);
  // Context 3 is on top.
  static bool IsRunning();
  void StartSequence(std::vector<SequenceStep> steps, Callback callback);
  // The duration of a cue word in seconds (0 for any word but the three cues).
  static float CueDuration(const std::string& word);
  // Characters of the text other than U+0020, counted as code points.
  static std::int32_t CountReadingCharacters(const std::string& text);

  engine::Coroutine RunSequenceRoutine(std::vector<SequenceStep> steps, Callback callback);
  engine::Coroutine StepRoutine(SequenceStep step);
  engine::Coroutine CueRoutine(std::string word);
  engine::Coroutine DialogueRoutine(std::string textKey, std::string headingKey);
  engine::Coroutine RevealRoutine();

  static void Reset();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Coroutine LoadRoutine(std::shared_ptr<engine::AssetLoadOperation> operation, Callback callback);
  void OnSequenceLoaded(const std::shared_ptr<engine::AssetLoadOperation>& operation, Callback callback);
  engine::Coroutine FinishRoutine(Callback callback);

  bool running_ = false;  // held from a started request until its routine has ended
};

}  // namespace gamecore
