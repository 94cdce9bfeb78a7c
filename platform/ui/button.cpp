/*
 * Keeps a shared list of buttons that have awakened and runs their press, release and click
 * callbacks.
 */
#include "platform/ui/button.h"

#include <algorithm>

namespace {
std::vector<Button*>& buttons() {
  static std::vector<Button*> all;
  return all;
}
}  // namespace

void Button::Awake() { buttons().push_back(this); }
Button::~Button() { std::erase(buttons(), this); }
const std::vector<Button*>& Button::All() { return buttons(); }

void Button::Press() {
  pressed_ = true;
  for (size_t i = 0; i < onPress.size(); ++i) onPress[i]();
}

void Button::Release(bool click) {
  if (!pressed_) return;
  // Cleared before the callbacks run, so pressed() is already false inside them and onRelease
  // comes before onClick.
  pressed_ = false;
  for (size_t i = 0; i < onRelease.size(); ++i) onRelease[i]();
  if (click)
    for (size_t i = 0; i < onClick.size(); ++i) onClick[i]();
}
