// Colour conversion for SDL vertices.
#pragma once

#include <SDL.h>

#include <cmath>

#include "platform/core/math.h"

// Clamps each channel to 0..1, then rounds it to a byte: 0.5 gives 128.
inline SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
