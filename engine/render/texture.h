// Textures: the engine's one plain texture class lives in texture2d.h.
#pragma once

#include "engine/render/texture2d.h"
