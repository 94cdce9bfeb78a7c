/*
 * Takes the screen's far corner as a world point and mirrors it for the opposite edges, which fits
 * a camera centred on the world origin.
 */
#include "flow/set_borders.h"

#include "platform/core/camera.h"
#include "platform/core/log.h"

void SetBorders::Awake() { Place(); }

void SetBorders::Place() {
  if (!topBorder && !bottomBorder && !leftBorder && !rightBorder) return;  // not wired yet
  if (!Camera::main) {
    Log::Warning("SetBorders: no main camera; the borders stay where they are");
    return;
  }
  Vector3 v = Camera::main->ScreenToWorldPoint({static_cast<float>(Screen::width), static_cast<float>(Screen::height), 0});
  // A corner at x = 5 puts the side borders at -5.5 and 5.5.
  if (leftBorder) leftBorder->transform().SetPosition({-v.x - offset, 0, 0});
  if (rightBorder) rightBorder->transform().SetPosition({v.x + offset, 0, 0});
  if (bottomBorder) bottomBorder->transform().SetPosition({0, -v.y - offset, 0});
  if (topBorder) topBorder->transform().SetPosition({0, v.y + offset, 0});
}
