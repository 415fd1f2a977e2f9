// The flag picks the renderer's material.
#include "gamecore/presentation/material_toggle.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Calls a toggle's state setter directly and reads back the material on its renderer, first
// without a renderer and then in both states.
class MaterialToggleTest : public testing::GameTest {};

TEST_F(MaterialToggleTest, OnAndOffSwapTheMainMaterial) {
  auto* object = engine::GameObject::Create("toggle");
  auto* toggle = object->AddComponent<MaterialToggle>();
  toggle->OffMaterial = engine::Material::Create("off");
  toggle->OnMaterial = engine::Material::Create("on");
  // The renderer is still unset here, so the call has to throw instead of passing silently; it is
  // assigned on the next line.
  EXPECT_THROW(toggle->SetState(true), engine::MissingReferenceError);
  toggle->TargetRenderer = object->AddComponent<engine::Renderer>();
  toggle->SetState(true);
  EXPECT_EQ(toggle->TargetRenderer->SharedMaterial(), toggle->OnMaterial.Get());
  toggle->SetState(false);
  EXPECT_EQ(toggle->TargetRenderer->SharedMaterial(), toggle->OffMaterial.Get());
}

}  // namespace
}  // namespace gamecore
