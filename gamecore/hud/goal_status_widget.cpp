// GoalStatusWidget: the goal's state, amount and fills, and the two presentations.
#include "gamecore/hud/goal_status_widget.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "gamecore/core/level_store.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/widgets/ui_material_instance.h"

namespace gamecore {
namespace {

template <class T>
T& Required(const engine::Ref<T>& ref, const char* what) {
  if (T* t = ref.Get()) return *t;
  throw std::runtime_error(std::string("GoalStatusWidget: no ") + what);
}

// Throws when there is no current level record, so callers should ask only when the answer
// matters.
bool LayoutModeIsOne() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (record == nullptr) throw std::runtime_error("GoalStatusWidget: no current level record");
  return record->layout.playMode == 1;
}

// A goal with displayMode 1 shows its digits bare even in the suffixed text.
std::string WithSuffix(const GoalBase& goal, const std::string& digits) {
  return goal.displayMode == 1 ? digits : digits + hud_names::kGoalAmountSuffix;
}

}  // namespace

float GoalStatusWidget::ProgressOf(std::int32_t start, std::int32_t current, std::int32_t required) {
  // Widened before subtracting, since two 32-bit values can lie further apart than 32 bits hold:
  // from -2000000000 to 2000000000 the span is 4000000000.
  const std::int64_t span = std::int64_t{required} - start;
  if (span == 0) return current >= required ? 1.0f : 0.0f;
  // Works for falling goals too: start 10, current 4, required 0 gives -6 / -10 = 0.6. The result
  // is not clamped, so start 10, current 25, required 20 gives 1.5.
  return static_cast<float>(std::int64_t{current} - start) / static_cast<float>(span);
}

// Begins in board mode. This already needs the icon, both amount texts and a current level record,
// and throws if one is absent.
void GoalStatusWidget::Start() { SetPopupMode(false); }

void GoalStatusWidget::Show(const GoalBase* goal) {
  if (goal == nullptr) {
    GetGameObject().SetActive(false);
    return;
  }
  Goal = goal;
  GetGameObject().SetActive(true);
  const int state = goal->Evaluate();
  // State 1 takes the completed sprite and state 2 the failed one; every other state shows the
  // goal's own icon.
  engine::ui::Sprite* icon = state == 1 ? CompletedSprite.Get() : (state == 2 ? FailedSprite.Get() : goal->GetIcon());
  Required(Icon, "icon").SetSprite(icon);
  for (const auto& material : StateMaterials) {
    UIMaterialInstance& m = Required(material, "state material");
    // Both properties are written on each call, so a material that showed a completed or failed
    // goal does not carry that look over to the next goal.
    m.SetFloat(hud_names::kGoalCompletedProperty, state == 1 ? 1.0f : 0.0f);
    m.SetFloat(hud_names::kGoalFailedProperty, state == 2 ? 1.0f : 0.0f);
  }
  const std::int64_t missing = std::int64_t{goal->required} - goal->current;
  // Overshoot counts as nothing missing: required 10 and current 12 give -2, shown as 0.
  const std::string digits = std::to_string(missing < 0 ? 0 : missing);
  Required(AmountText, "amount text").SetText(digits);
  Required(AmountSuffixText, "suffixed amount text").SetText(WithSuffix(*goal, digits));
  Required(ProgressFill, "progress fill").SetFillAmount(ProgressOf(goal->start, goal->current, goal->required));
  // A preview left from the goal shown before would be wrong for this one, so it starts empty.
  Required(PreviewFill, "preview fill").SetFillAmount(0.0f);
}

void GoalStatusWidget::SetPopupMode(bool on) {
  Required(Icon, "icon").GetGameObject().SetActive(!on);
  Required(AmountText, "amount text").GetGameObject().SetActive(on);
  engine::GameObject& suffixed = Required(AmountSuffixText, "suffixed amount text").GetGameObject();
  // The order of the operands matters: in popup mode the level is not consulted, so switching to
  // it works without a level record.
  suffixed.SetActive(!on && LayoutModeIsOne());
}

void GoalStatusWidget::SetRemaining(std::int32_t amount) {
  const std::string digits = std::to_string(amount);
  // Written before the goal check, so the plain amount is updated even when the call then throws.
  // Unlike Show, this does not clamp: a negative amount is printed as given.
  Required(AmountText, "amount text").SetText(digits);
  if (Goal == nullptr) throw std::runtime_error("GoalStatusWidget: no goal shown");
  Required(AmountSuffixText, "suffixed amount text").SetText(WithSuffix(*Goal, digits));
}

void GoalStatusWidget::SetProgressFill(float value) { Required(ProgressFill, "progress fill").SetFillAmount(value); }
void GoalStatusWidget::SetPreviewFill(float value) { Required(PreviewFill, "preview fill").SetFillAmount(value); }
void GoalStatusWidget::Hide() { GetGameObject().SetActive(false); }
void GoalStatusWidget::Reveal() { GetGameObject().SetActive(true); }
void GoalStatusWidget::RaiseClicked() { Clicked.Raise(); }

}  // namespace gamecore
