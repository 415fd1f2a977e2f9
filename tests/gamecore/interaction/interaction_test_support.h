// Shared test support for player interaction: the input fixture plus a pointing scene (a main
// camera looking along +z from just behind the origin, the selection slots, a scripted
// software cursor, a fake gamepad pointer and a fake UI raycaster) and recording targets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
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
  void Update() override {}  // no graphic to move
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
    SetGamepadPointerExists(true);
    // A window-sized interface panel, hidden until a test puts interface under the cursor.
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>();
    uiCover = engine::GameObject::Create("Cover", canvas);
    auto* rect = uiCover->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({kWidth, kHeight});
    uiCover->AddComponent<engine::ui::Image>();
    uiCover->SetActive(false);
  }

  // The gamepad pointer's instance exists or not.
  void SetGamepadPointerExists(bool exists) {
    if (exists && gamepadPointer == nullptr) {
      gamepadPointer = engine::GameObject::Create("GamepadPointer");
      gamepadPointer->AddComponent<VirtualPointerInput>()->SetEnabled(false);
    } else if (!exists && gamepadPointer != nullptr) {
      runtime().DestroyImmediate(gamepadPointer);
      gamepadPointer = nullptr;
    }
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
  engine::GameObject* gamepadPointer = nullptr;
  engine::Camera* camera = nullptr;
  SelectionSlots* slots = nullptr;
  FakeSoftwareCursor* cursor = nullptr;
  engine::GameObject* uiCover = nullptr;
};

}  // namespace gamecore::testing
