// The facade's answers handed to the input layer and the core helpers.
#include "gamecore/platform/platform_wiring.h"

#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_links.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

class FacadeHandheldQuery : public HandheldQuery {
 public:
  bool IsHandheld() override { return PlatformServices::IsHandheld(); }
};

FacadeHandheldQuery& HandheldAnswer() {
  static FacadeHandheldQuery query;
  return query;
}

}  // namespace

void PlatformWiring::Install() {
  InputLinks::SetHandheldQuery(&HandheldAnswer());
  CoreHelpers::SetPlatformQueries(
      {&PlatformServices::IsStandardConfirmLayout, &PlatformServices::IsHandheld});
}

}  // namespace gamecore
