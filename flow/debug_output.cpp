/*
 * Starts the text panel cleared with its parent hidden, and lets the toggle be run by name as well
 * as by call.
 */
#include "flow/debug_output.h"

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

void DebugOutput::Awake() {
  BindMethod("ToggleShow", [this] { ToggleShow(); });
}

void DebugOutput::Start() {
  instance = this;
  if (debugText) debugText->text.clear();
  if (debugParent) debugParent->gameObject().SetActive(false);
}

DebugOutput::~DebugOutput() {
  if (instance == this) instance = nullptr;
}

void DebugOutput::Print(std::string_view) {}

void DebugOutput::ToggleShow() {
  bool active = false;
  if (debugMask) {
    GameObject& mask = debugMask->gameObject();
    mask.SetActive(!mask.activeSelf());
    active = mask.activeSelf();
  }
  // Without a mask, active stays false and the button ends at -1.
  if (toggleButton) toggleButton->transform().localScale.y = active ? 1.0f : -1.0f;
}
