// Shared test support for player interaction: the input fixture plus a pointing scene (a main
// camera looking along +z from just behind the origin, the selection slots, a scripted
// software cursor, the gamepad pointer and a window-sized UI image to switch on) and recording targets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/interaction/pointer_controller.h"
#include "gamecore/interaction/selection_slots.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {

class FakeSoftwareCursor : public SoftwareCursor {
 public:
  engine::Vector3 position;
  bool visible = true;
  engine::Vector3 GetPosition() const override { return position; }
  bool IsPointerVisible() const override { return visible; }

 protected:
  void Update() override {}  // the position is scripted; no graphic to move
};

// A hover target that counts the Select calls it receives.
class CountingHoverTarget : public HoverTarget {
 public:
  int selects = 0;
  bool OnHoverEnter() override {
    ++selects;
    return HoverTarget::OnHoverEnter();
  }
};

// A plain selectable and clickable target that records what it is told.
class RecordingTarget : public engine::Component,
                        public SelectableTarget,
                        public PrimaryClickTarget,
                        public SecondaryClickTarget {
 public:
  std::vector<std::string> seen;
  bool confirm = false;
  void Select() override { seen.push_back("Select"); }
  void Deselect() override { seen.push_back("Deselect"); }
  void OnClick() override { seen.push_back("Click"); }
  bool IsConfirmPressed(std::int32_t /*player*/) override { return confirm; }
  void OnSecondaryClick() override { seen.push_back("Secondary"); }
};

class PointingTest : public InputTest {
 public:  // the scene helpers are used from table lambdas too
  static constexpr int kPointerLayer = 8;
  static constexpr float kWidth = 800.0f;
  static constexpr float kHeight = 600.0f;

  void SetUp() override {
    InputTest::SetUp();
    engine::Screen::SetResolution(static_cast<int>(kWidth), static_cast<int>(kHeight), false);
    engine::Layers::SetLayerName(kPointerLayer, kPointerLayerName);
    gamepadPointer = engine::GameObject::Create("GamepadPointer")->AddComponent<VirtualPointerInput>();
    // The ray starts on the near plane, at z = 0 through the screen centre.
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -0.3f});
    camera = cameraObject->AddComponent<engine::Camera>();
    slots = engine::GameObject::Create("Slots")->AddComponent<SelectionSlots>();
    cursor = engine::GameObject::Create("Cursor")->AddComponent<FakeSoftwareCursor>();
    cursor->position = {kWidth / 2.0f, kHeight / 2.0f, 0.0f};
    auto* ui = engine::GameObject::Create("UI");
    ui->AddComponent<engine::ui::EventSystem>();
    // An inactive window-sized image: activated, it is under every point.
    ui->AddComponent<engine::ui::Canvas>();
    uiCover = engine::GameObject::Create("Cover", ui);
    auto* rect = uiCover->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    uiCover->AddComponent<engine::ui::Image>();
    uiCover->SetActive(false);
  }

  PointerController* AddController() {
    return engine::GameObject::Create("Pointer")->AddComponent<PointerController>();
  }

  // A unit box on the pointer layer whose near face lies at distance z - 0.5 from the centre
  // ray's origin; x moves it off the centre.
  template <class Target = CountingHoverTarget>
  Target* BoxAt(const std::string& name, float z, float x = 0.0f) {
    auto* object = engine::GameObject::Create(name);
    object->SetLayer(kPointerLayer);
    object->GetTransform().SetPosition({x, 0.0f, z});
    object->AddComponent<engine::Collider>();
    created.push_back(object);
    return object->AddComponent<Target>();
  }
  // Destroys what BoxAt made (and anything the test added to created).
  void DestroyCreated() {
    for (auto* object : created) runtime().Destroy(object);
    created.clear();
  }

  std::string Selected() const {
    auto* component = dynamic_cast<engine::Component*>(slots->Get(0));
    return component == nullptr ? "" : component->GetGameObject().Name();
  }

  std::vector<engine::GameObject*> created;
  VirtualPointerInput* gamepadPointer = nullptr;

  // Hides the gamepad pointer's instance from its readers, or shows it again.
  void SetGamepadPointerExists(bool exists) {
    if (exists) {
      engine::SceneInstance<VirtualPointerInput>::Claim(gamepadPointer);
    } else {
      VirtualPointerInput::Reset();
    }
  }
  engine::Camera* camera = nullptr;
  SelectionSlots* slots = nullptr;
  FakeSoftwareCursor* cursor = nullptr;
  engine::GameObject* uiCover = nullptr;
};

}  // namespace gamecore::testing
