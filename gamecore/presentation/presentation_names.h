// The presentation's fixed shader property texts.
#pragma once

namespace gamecore::presentation_names {

// The dissolve float of faded materials and markers: 0 shows a material fully, 1 hides it.
inline constexpr char kDissolveProperty[] = "_Dissolve";

}  // namespace gamecore::presentation_names
