// Volume parameters, curves and the per-camera blend of global volumes.
#include "engine/render/volume.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

// Builds volumes whose profiles carry small test components, blends them into a camera's stack and
// reads the result there. The components hand the addresses of their parameters to the base class
// in their constructors, and a volume contributes the parameters it overrides. A stack changes
// when UpdateVolumeStack runs on its camera, so each change to a volume is followed by another
// update before the checks.
class Fog : public VolumeComponentOf<Fog> {
 public:
  Fog() { SetParameters({&density, &steps, &on}); }
  ClampedFloatParameter density{0.5f, 0.0f, 1.0f};
  ClampedIntParameter steps{8, 4, 64};
  BoolParameter on{false};
};

class Haze : public VolumeComponentOf<Haze> {
 public:
  Haze() { SetParameters({&amount}); }
  FloatParameter amount{2.0f};
};

using VolumeTest = testing::RuntimeTest;

Volume* MakeVolume(float priority) {
  auto* volume = GameObject::Create("Volume")->AddComponent<Volume>();
  volume->priority = priority;
  return volume;
}

TEST_F(VolumeTest, HigherPrioritiesWinAndUnsetParametersKeepLowerOnes) {
  Volume* high = MakeVolume(2.0f);
  Volume* low = MakeVolume(1.0f);  // enabled later, blended first
  Fog* lowFog = low->profile.Add<Fog>();
  lowFog->density.Override(0.2f);
  lowFog->steps.Override(32);
  high->profile.Add<Fog>()->density.Override(0.9f);
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();

  camera->UpdateVolumeStack();
  const Fog* blended = VolumeManager::StackOf(*camera).GetComponent<Fog>();
  ASSERT_NE(blended, nullptr);
  EXPECT_FLOAT_EQ(blended->density.Value(), 0.9f);
  // The higher volume has a Fog too but leaves steps alone, so the 32 from the lower one passes
  // through it.
  EXPECT_EQ(blended->steps.Value(), 32);
  EXPECT_FALSE(blended->on.Value());
  // Neither volume overrides this parameter, so it keeps its initial value and stays unmarked.
  EXPECT_FALSE(blended->on.overrideState);
  // No volume carries Haze: the stack holds none.
  EXPECT_EQ(VolumeManager::StackOf(*camera).GetComponent<Haze>(), nullptr);

  // A half-weight volume interpolates floats; the same stack component stays.
  Volume* half = MakeVolume(3.0f);
  // Priority 3 blends it last: halfway from the 0.9 below it to its own 0.1 gives 0.5.
  half->weight = 0.5f;
  half->profile.Add<Fog>()->density.Override(0.1f);
  camera->UpdateVolumeStack();
  EXPECT_EQ(VolumeManager::StackOf(*camera).GetComponent<Fog>(), blended);
  EXPECT_FLOAT_EQ(blended->density.Value(), 0.5f);

  // Disabled volumes leave the blend; with none left the kind leaves the stack.
  high->SetEnabled(false);
  half->SetEnabled(false);
  camera->UpdateVolumeStack();
  // The pointer from the first update is still good here because the low volume keeps Fog in the
  // stack; after the next update it must not be read.
  EXPECT_FLOAT_EQ(blended->density.Value(), 0.2f);
  low->SetEnabled(false);
  camera->UpdateVolumeStack();
  EXPECT_EQ(VolumeManager::StackOf(*camera).GetComponent<Fog>(), nullptr);
}

TEST_F(VolumeTest, EachCameraHasItsOwnStack) {
  MakeVolume(0.0f)->profile.Add<Haze>()->amount.Override(5.0f);
  Camera* first = GameObject::Create("First")->AddComponent<Camera>();
  Camera* second = GameObject::Create("Second")->AddComponent<Camera>();
  first->UpdateVolumeStack();
  EXPECT_NE(VolumeManager::StackOf(*first).GetComponent<Haze>(), nullptr);
  // The volume is global, but this camera has not been updated, so its stack is still empty.
  EXPECT_EQ(VolumeManager::StackOf(*second).GetComponent<Haze>(), nullptr);
  EXPECT_EQ(VolumeManager::CurrentStack(), nullptr);
  VolumeManager::SetCurrentStack(&VolumeManager::StackOf(*first));
  EXPECT_EQ(VolumeManager::CurrentStack(), &VolumeManager::StackOf(*first));
}

}  // namespace
}  // namespace engine
