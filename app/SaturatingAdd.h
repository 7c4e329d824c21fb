#pragma once

#include "engine/core/SaturatingAdd.h"

namespace app {

using engine::saturatingAdd;

}  // namespace app
