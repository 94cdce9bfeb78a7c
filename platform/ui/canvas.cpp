/*
 * Keeps a shared list of canvases, which join in Awake and leave in their destructor.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

namespace {
std::vector<Canvas*>& canvases() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

void Canvas::Awake() { canvases().push_back(this); }
Canvas::~Canvas() { std::erase(canvases(), this); }
const std::vector<Canvas*>& Canvas::All() { return canvases(); }
