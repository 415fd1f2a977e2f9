// MarkerBase: the markers placed on tiles or board objects of a layout. Each answers to the
// proximity trigger whose number is its LinkId: when that trigger fires, the marker reacts (a
// tile dissolving, a cell cleared, the camera looking). In the level editor each also shows a
// badge above itself and a line from its trigger.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/render/line_renderer.h"
#include "gamecore/board/board_types.h"

namespace gamecore {

class ProximityEventTrigger;

// A marker as saved with its tile or board object.
using MarkerRecord = ObjectMarkerEntry;

class MarkerBase : public engine::Component {
 public:
  // The editor aids stand this far above the trigger and the marker.
  static constexpr float kAidHeight = 45.0f;

  std::int32_t LinkId = 0;
  // Carried through saving and editing; no marker reads it.
  std::int32_t MarkerParam = 0;

  // Every enabled marker, in the order they were enabled.
  static const std::vector<engine::Ref<MarkerBase>>& All();
  // Adds the marker of kind (0 TileMarker, 1 MarkerKind1, 2 MarkerKind2) to target; any other
  // kind adds nothing and answers null.
  static MarkerBase* AddMarker(engine::GameObject& target, std::int32_t kind);

  // 0 TileMarker, 1 MarkerKind1, 2 MarkerKind2.
  virtual std::int32_t GetKind() const = 0;
  // The reaction to the linked trigger.
  virtual void OnTriggered() = 0;

  MarkerRecord ToRecord() const { return {LinkId, GetKind(), MarkerParam}; }
  // LinkId and MarkerParam; the kind is this component's class.
  void FromRecord(const MarkerRecord& record) {
    LinkId = record.first;
    MarkerParam = record.second;
  }
  // The editor aid of every frame: the line from the trigger to the point above the marker.
  void DrawLink();

  engine::LineRenderer* Line() const { return line_.Get(); }
  engine::GameObject* Badge() const { return badge_.Get(); }

  static void Reset();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override { DrawLink(); }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The first trigger whose number is LinkId; none when no trigger has it.
  ProximityEventTrigger* LinkedTrigger() const;
  void Listen(ProximityEventTrigger& trigger);

  engine::Ref<engine::LineRenderer> line_;
  std::array<engine::Vector3, 2> linePoints_{};
  engine::Ref<engine::GameObject> badge_;
  engine::Ref<ProximityEventTrigger> listened_;
};

}  // namespace gamecore
