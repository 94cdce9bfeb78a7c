/*
 * Keeps the fade's whole state in the image's colour, so a Flash during a fade simply starts it
 * again.
 */
#include "flow/screen_flash.h"

#include "platform/core/time.h"
#include "platform/ui/graphic.h"

void ScreenFlash::Awake() { instance = this; }

ScreenFlash::~ScreenFlash() {
  if (instance == this) instance = nullptr;
}

void ScreenFlash::Flash() {
  if (screenFlashImage) screenFlashImage->color = startColour;
}

void ScreenFlash::Update() {
  if (!screenFlashImage || ApproxEqual(screenFlashImage->color, fadeColour)) return;
  // Closes a share of the remaining gap, so the fade slows down: fadeSpeed 5 at 0.02 s covers a
  // tenth.
  screenFlashImage->color = Color::Lerp(screenFlashImage->color, fadeColour, fadeSpeed * Time::deltaTime);
}
