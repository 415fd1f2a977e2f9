// Board markers in common: adding by kind, the saved record, the link to the first trigger of
// their number, the list of enabled markers, and the editor's badge and shared link line.
#include "gamecore/presentation/marker_base.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/render/line_renderer.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/tile_marker.h"
#include "tests/gamecore/board/map_manager_test_support.h"

namespace gamecore {
namespace {

// A marker that counts its reactions.
class CountingMarker : public MarkerBase {
 public:
  // Kind 9 keeps this marker apart from kinds 0, 1 and 2, which AddMarker creates below.
  std::int32_t GetKind() const override { return 9; }
  void OnTriggered() override { ++reactions; }
  int reactions = 0;
};

// Trigger and Marker build the two ends of a link, which pair up when the trigger's number equals
// the marker's LinkId. The tests step at least one frame after creating them, so the markers have
// found their trigger before anything fires.
class MarkerBaseTest : public testing::MapManagerFixture {
 protected:
  ProximityEventTrigger* Trigger(std::int32_t number, engine::Vector3 position) {
    auto* object = engine::GameObject::Create("Trigger");
    object->GetTransform().SetPosition(position);
    auto* trigger = object->AddComponent<ProximityEventTrigger>();
    trigger->number = number;
    return trigger;
  }
  // Without an object the marker gets a new one of its own. Passing the same object twice puts two
  // markers on it, which the shared line needs.
  template <class T>
  T* Marker(std::int32_t linkId, engine::GameObject* on = nullptr) {
    if (on == nullptr) on = engine::GameObject::Create("Marked");
    auto* marker = on->AddComponent<T>();
    marker->LinkId = linkId;
    return marker;
  }
};

TEST_F(MarkerBaseTest, AddMarkerByKindAndTheRecordRoundTrip) {
  auto* object = engine::GameObject::Create("Tile");
  // An unknown kind gives null and must leave the object without a marker component.
  EXPECT_EQ(MarkerBase::AddMarker(*object, 3), nullptr);
  EXPECT_TRUE(object->GetComponents<MarkerBase>().empty());
  for (std::int32_t kind : {0, 1, 2}) {
    MarkerBase* marker = MarkerBase::AddMarker(*object, kind);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetKind(), kind);
    marker->LinkId = 10 + kind;
    marker->MarkerParam = 20 + kind;
    const MarkerRecord record = marker->ToRecord();
    // The record holds link id, kind and parameter in that order: for kind 1 it is 11, 1, 21.
    EXPECT_EQ(record, (MarkerRecord{10 + kind, kind, 20 + kind}));
    // Restoring takes two steps: AddMarker picks the marker type from the recorded kind, then
    // FromRecord fills in the link and the parameter.
    MarkerBase* restored = MarkerBase::AddMarker(*engine::GameObject::Create("Copy"), record.markerKind);
    restored->FromRecord(record);
    EXPECT_EQ(restored->ToRecord(), record);
  }
}

TEST_F(MarkerBaseTest, OnlyTheFirstTriggerOfItsNumberDrivesItUntilItIsDisabled) {
  ProximityEventTrigger* first = Trigger(4, {});
  // Two triggers share number 4. Both markers must attach to the one created first, so firing this
  // one reaches neither.
  ProximityEventTrigger* second = Trigger(4, {});
  ProximityEventTrigger* other = Trigger(5, {});
  CountingMarker* marker = Marker<CountingMarker>(4);
  CountingMarker* late = Marker<CountingMarker>(4);
  StepFrames(1);
  ASSERT_EQ(MarkerBase::All().size(), 2u);
  EXPECT_EQ(MarkerBase::All()[0].Get(), marker);
  second->Fire();
  other->Fire();
  EXPECT_EQ(marker->reactions, 0);
  // Disabling takes effect inside the call: the list shrinks from two to one with no frame
  // stepped, and the Fire that follows reaches only the marker still enabled.
  late->SetEnabled(false);
  EXPECT_EQ(MarkerBase::All().size(), 1u);
  first->Fire();
  EXPECT_EQ(marker->reactions, 1);
  EXPECT_EQ(late->reactions, 0) << "a disabled marker no longer listens";
}

TEST_F(MarkerBaseTest, TheEditorShowsABadgeAndOneSharedLineFromTheTrigger) {
  auto* assets = engine::GameObject::Create("Assets")->AddComponent<AssetRegistry>();
  assets->linkLineMaterial = engine::Material::Create("link line");
  assets->markerBadgePrefab = engine::PrefabRegistry::Register("Marker badge", [] { return engine::GameObject::Create("Badge"); });

  // Outside the editor: no line, no badge.
  Trigger(6, {10, 0, 0});
  CountingMarker* plain = Marker<CountingMarker>(6);
  StepFrames(1);
  EXPECT_EQ(plain->GetGameObject().GetComponent<engine::LineRenderer>(), nullptr);
  EXPECT_EQ(plain->Badge(), nullptr);

  // Switched on before the next two markers are created, so they start out in the editor, unlike
  // the plain marker above.
  session->editing = true;
  auto* object = engine::GameObject::Create("Edited");
  object->GetTransform().SetPosition({0, 0, 30});
  CountingMarker* a = Marker<CountingMarker>(6, object);
  CountingMarker* b = Marker<CountingMarker>(6, object);
  StepFrames(2);
  engine::LineRenderer* line = a->Line();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(b->Line(), line) << "both markers of one object share its line";
  EXPECT_EQ(line->material.Get(), assets->linkLineMaterial.Get());
  EXPECT_TRUE(line->Enabled());
  ASSERT_EQ(line->PositionCount(), 2);
  // The line runs from the trigger to the marked object with both ends raised by 45: (10, 0, 0)
  // becomes (10, 45, 0) and (0, 0, 30) becomes (0, 45, 30).
  EXPECT_EQ(line->Positions()[0], (engine::Vector3{10, 45, 0}));
  EXPECT_EQ(line->Positions()[1], (engine::Vector3{0, 45, 30}));
  ASSERT_NE(a->Badge(), nullptr);
  EXPECT_EQ(a->Badge()->GetTransform().LocalPosition(), (engine::Vector3{0, 45, 0}));

  // The line and the badge are held through Ref because it can still be asked whether its object
  // lives after the destroy; a raw pointer cannot.
  const engine::Ref<engine::LineRenderer> shared(line);
  const engine::Ref<engine::GameObject> badge(a->Badge());
  engine::Runtime::Current().DestroyImmediate(a);
  StepFrames(1);
  EXPECT_TRUE(shared.IsAlive()) << "the other marker keeps the line";
  EXPECT_FALSE(badge.IsAlive());
  engine::Runtime::Current().DestroyImmediate(b);
  // No frame is stepped after the second destroy, so the line has to be freed within that call.
  EXPECT_FALSE(shared.IsAlive()) << "the last marker frees it";
}

}  // namespace
}  // namespace gamecore
