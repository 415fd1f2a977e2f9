// A planted layering fault: the include check must reject this tree.
#pragma once
#include "gamecore/library_info.h"
