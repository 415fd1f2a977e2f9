// The effect demonstration scripts of the showcase scenes: board effect stamps and profiles,
// the reflections switch, the post-processing kit's keys, the lookup bake and the pusher.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/legacy_input.h"
#include "engine/render/graphics.h"
#include "engine/render/post_fx_kit.h"
#include "engine/ui/graphic.h"
#include "gamecore/presentation/components/scene_effect_bounds_stamp.h"
#include "gamecore/presentation/components/scene_effect_collider_stamp.h"
#include "gamecore/presentation/components/scene_effect_object_stamp.h"
#include "gamecore/presentation/components/scene_effect_profile_switcher.h"
#include "gamecore/presentation/components/scene_effect_stamper.h"
#include "gamecore/presentation/components/scene_post_fx_click_toggle.h"
#include "gamecore/presentation/components/scene_post_fx_demo_keys.h"
#include "gamecore/presentation/components/scene_reflections_toggle.h"
#include "gamecore/presentation/components/scene_render_texture_setup.h"
#include "gamecore/presentation/components/scene_rigidbody_pusher.h"
#include "gamecore/presentation/components/scene_script_names.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

namespace gamecore {

using engine::Key;
using engine::LegacyInput;
using engine::Vector3;

// Turns scene callbacks and key presses into rendering effects: stamps on a board surface,
// overrides in the global post-processing settings, a static reflections switch, and forces on a
// rigid body. The components do not call one another. Those that touch post-processing all write
// to the object PostFxSettings::Global() gives, so the lookup texture set by a key and the one set
// by the bake replace each other, last write winning. The surface and the settings are fetched
// when used, and a null one skips the work that needs it.
void SceneEffectStamper::Update() {
  engine::Transform& transform = GetTransform();
  // Units to move this frame: at Speed 10 and a frame of 0.02 seconds, 0.2 units. The four keys
  // are tested separately, so opposite keys cancel and two neighbouring keys move diagonally by
  // about 0.28.
  const float step = Speed * engine::Time::DeltaTime();
  if (LegacyInput::GetKey(Key::LeftArrow)) transform.Translate(Vector3::Left() * step, engine::Space::Self);
  if (LegacyInput::GetKey(Key::RightArrow)) transform.Translate(Vector3::Right() * step, engine::Space::Self);
  if (LegacyInput::GetKey(Key::UpArrow)) transform.Translate(Vector3::Forward() * step, engine::Space::Self);
  if (LegacyInput::GetKey(Key::DownArrow)) transform.Translate(Vector3::Back() * step, engine::Space::Self);
  const Vector3 position = transform.Position();
  // Measures the straight line from the last stamp, not the path walked, so moving to and fro
  // within StampDistance adds no stamps. A distance of exactly StampDistance does not stamp, and
  // the negated test also returns on a NaN distance.
  if (!(Vector3::Distance(position, lastStampPosition) > StampDistance)) return;
  lastStampPosition = position;
  engine::BoardEffectSurface* surface = Surface.Get();
  if (surface == nullptr) return;
  engine::BoardEffectSurface::Stamp stamp;
  stamp.position = position;
  stamp.size = StampSize;
  stamp.value = 0.0f;
  stamp.flag = true;
  stamp.weight = StampWeight;
  // The surface's setup is read at each stamp, so a change to stampSetup shows from the next stamp
  // on.
  stamp.further = {surface->stampSetup[0], surface->stampSetup[1], surface->stampSetup[2], 1.0f};
  stamp.mode = 1;
  surface->StampAt(stamp);
}

void SceneEffectBoundsStamp::Start() {
  engine::BoardEffectSurface* surface = Surface.Get();
  if (surface == nullptr) return;
  surface->StampBox(Box, {0.0f, 0.0f, 0.0f, surface->stampSetup[0], surface->stampSetup[1], surface->stampSetup[2], 1.0f},
                    1);
}

void SceneEffectColliderStamp::Start() {
  if (engine::BoardEffectSurface* surface = Surface.Get()) {
    // Passes fixed values instead of the surface's stampSetup, so tuning that setup does not alter
    // this stamp.
    surface->StampCollider(Shape.Get(), {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 1.0f});
  }
}

void SceneEffectObjectStamp::Start() {
  if (engine::BoardEffectSurface* surface = Surface.Get()) {
    surface->StampObject(&GetGameObject(), {0.0f, 0.0f, 0.0f, 2.0f, 1.0f}, 1);
  }
}

// Applies the Index set beforehand. One outside Profiles leaves the surface as it is until F is
// pressed.
void SceneEffectProfileSwitcher::Start() { Select(Index); }

void SceneEffectProfileSwitcher::Update() {
  if (LegacyInput::GetKeyDown(Key::F)) {
    Index += 1;
    // Wraps after the last entry: three profiles give 0, 1, 2, 0. With an empty list Index returns
    // to 0 and Select rejects it.
    if (Index >= static_cast<std::int32_t>(Profiles.size())) Index = 0;
    Select(Index);
  }
  if (LegacyInput::GetKeyDown(Key::T)) {
    if (engine::BoardEffectSurface* surface = Surface.Get()) {
      engine::GameObject& object = surface->GetGameObject();
      // Negates the object's own flag, so no second record of the shown state has to be kept in
      // step.
      object.SetActive(!object.ActiveSelf());
    }
  }
}

void SceneEffectProfileSwitcher::Select(std::int32_t index) {
  engine::BoardEffectSurface* surface = Surface.Get();
  // Checks both ends of the range because Index is a public field that Start passes on unchecked.
  // A rejected index changes neither the surface nor the label.
  if (surface == nullptr || index < 0 || index >= static_cast<std::int32_t>(Profiles.size())) return;
  // Sets an absolute position, so where the surface was placed before is overwritten at each
  // selection.
  surface->GetTransform().SetPosition(index < kRaisedProfiles ? Vector3(0.0f, kRaisedHeight, 0.0f) : Vector3::Zero());
  surface->profile = Profiles[static_cast<std::size_t>(index)];
  if (engine::ui::Text* label = Label.Get()) {
    const engine::Object* profile = surface->profile.Get();
    // An empty slot in Profiles still becomes the surface's profile; the label then shows the
    // prefix alone.
    label->SetText(std::string(scene_script_names::kProfileLabelPrefix) + (profile != nullptr ? profile->Name() : ""));
  }
  // Comes last so that the refresh runs with the new position and profile already in place.
  surface->Refresh();
}

void SceneReflectionsToggle::Update() {
  // The flag is static, so the choice is shared by all users of the feature and outlives this
  // component.
  if (LegacyInput::GetKeyDown(Key::Space)) ReflectionsRendererFeature::Enabled = !ReflectionsRendererFeature::Enabled;
}

void ScenePostFxDemoKeys::Start() { UpdateLabel(); }

void ScenePostFxDemoKeys::Update() {
  engine::PostFxSettings* settings = engine::PostFxSettings::Global();
  if (settings == nullptr) return;
  // Each press adds 0.1 to the current value with no upper limit here: 0.3 becomes 0.4, then 0.5.
  if (LegacyInput::GetKeyDown(Key::J)) settings->sharpen.Override(settings->sharpen.value + 0.1f);
  // One condition covers both inputs, so T and a click in the same frame toggle once instead of
  // cancelling out.
  if (LegacyInput::GetKeyDown(Key::T) || LegacyInput::GetMouseButtonDown(0)) {
    settings->disabled.Override(!settings->disabled.value);
    UpdateLabel();
  }
  if (LegacyInput::GetKeyDown(Key::B)) {
    if (engine::PostFxKit* kit = engine::PostFxKit::Instance()) kit->Blink(0.2f, 1.0f);
  }
  if (LegacyInput::GetKeyDown(Key::C)) settings->bloom.Override(!settings->bloom.value);
  if (LegacyInput::GetKeyDown(Key::N)) settings->nightVision.Override(!settings->nightVision.value);
  if (LegacyInput::GetKeyDown(Key::Digit1)) settings->saturate.Override(0.1f);
  if (LegacyInput::GetKeyDown(Key::Digit2)) settings->saturate.Override(0.5f);
  // Drops only the override flag; the value stored by key 1 or 2 is left in place.
  if (LegacyInput::GetKeyDown(Key::Digit3)) settings->saturate.overrideState = false;
  if (LegacyInput::GetKeyDown(Key::Digit4)) {
    settings->outline.Override(true);
    settings->vignetting.Override(true);
    settings->frame.Override(true);
    settings->frameColor.Override({0.0f, 1.0f, 1.0f, 1.0f});
    settings->vignettingOuterRing.Override(1.5f);
  }
  if (LegacyInput::GetKeyDown(Key::Digit5)) settings->outline.Override(false);
  if (LegacyInput::GetKeyDown(Key::Digit6)) {
    settings->lut.Override(true);
    settings->lutIntensity.Override(1.0f);
    settings->lutTexture.Override(LookupTexture);
  }
  if (LegacyInput::GetKeyDown(Key::Digit7)) settings->lut.Override(false);
}

// Finds the label by name at each call, which happens at start and after a toggle, not every
// frame. If the object, its text or the settings are missing, the old text stays.
void ScenePostFxDemoKeys::UpdateLabel() {
  engine::GameObject* status = engine::FindGameObject(scene_script_names::kPostFxStatusObject);
  engine::ui::Text* text = status != nullptr ? status->GetComponent<engine::ui::Text>() : nullptr;
  engine::PostFxSettings* settings = engine::PostFxSettings::Global();
  if (text == nullptr || settings == nullptr) return;
  text->SetText(settings->disabled.value ? scene_script_names::kPostFxStatusOff : scene_script_names::kPostFxStatusOn);
}

void ScenePostFxClickToggle::Update() {
  if (!LegacyInput::GetMouseButtonDown(0)) return;
  if (engine::PostFxSettings* settings = engine::PostFxSettings::Global()) {
    settings->depthOfField.Override(!settings->depthOfField.value);
  }
}

void SceneRenderTextureSetup::Awake() { Bake(); }
void SceneRenderTextureSetup::OnEnable() { Bake(); }
void SceneRenderTextureSetup::Update() { Bake(); }
void SceneRenderTextureSetup::OnDisable() { Release(); }
void SceneRenderTextureSetup::OnDestroy() { Release(); }

void SceneRenderTextureSetup::Bake() {
  // Only Blend is compared, so replacing Source, Overlay or BakeShader alone does not bake again
  // until Blend changes or Release resets the mark. Exact float comparison works because the mark
  // is a plain copy of Blend.
  if (Blend == lastBakedBlend) return;
  engine::Texture2D* source = Source.Get();
  engine::Shader* shader = BakeShader.Get();
  if (source == nullptr || !Overlay.IsAlive() || shader == nullptr) return;
  // Recorded only after the inputs are known to be there, so a bake that lacked one is tried again
  // on the next frame.
  lastBakedBlend = Blend;
  // A texture that is still alive is reused, keeping the size of the Source it was created from.
  if (!renderTexture.IsAlive()) {
    renderTexture = engine::RenderTexture::Create(source->Width(), source->Height(), 0, 0);
    if (engine::RenderTexture* texture = renderTexture.Get()) texture->SetFilterMode(engine::FilterMode::Point);
  }
  if (!material.IsAlive()) material = engine::Material::Create(shader->Name(), shader->Name());
  // Property ids are fixed for the process: looked up once.
  static const int overlayId = engine::Material::PropertyToId(scene_script_names::kBakeOverlayProperty);
  static const int blendId = engine::Material::PropertyToId(scene_script_names::kBakeBlendProperty);
  material->SetTexture(overlayId, Overlay.Get());
  material->SetFloat(blendId, Blend);
  // The overlay and blend must be set on the material before this draw, which uses them; Source
  // goes in as the blit's input.
  engine::Graphics::Blit(source, renderTexture.Get(), material.Get());
  if (engine::PostFxSettings* settings = engine::PostFxSettings::Global()) {
    settings->lut.Override(true);
    settings->lutIntensity.Override(1.0f);
    settings->lutTexture.Override(engine::Ref<engine::Object>(renderTexture.Get()));
  }
}

void SceneRenderTextureSetup::Release() {
  if (engine::RenderTexture* texture = renderTexture.Get()) texture->Release();
  lastBakedBlend = -1.0f;
}

void SceneRigidbodyPusher::Awake() { body_ = GetComponent<engine::Rigidbody>(); }

void SceneRigidbodyPusher::OnPhysicsStep() {
  engine::Rigidbody* body = body_.Get();
  if (body == nullptr) return;
  const float height = GetTransform().Position().y;
  // Scaled by the fixed step: with a step of 0.02 seconds the force is 4.
  const float force = kForcePerSecond * engine::Time::FixedDeltaTime();
  // Height only picks the direction; the push itself is along z. From 2.5 to 8, both ends
  // included, no force is added.
  if (height < kLowHeight) {
    body->AddForce({0.0f, 0.0f, force});
  } else if (height > kHighHeight) {
    body->AddForce({0.0f, 0.0f, -force});
  }
}

}  // namespace gamecore
