// A pressable UI element. A press reaches the top-most button whose screen's raycaster is
// enabled, whose canvas groups block raycasts and are interactable, and whose image is a
// raycast target (see EventSystem). onClick runs when the finger is lifted over the button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

class Image;

class Button : public Component {
 public:
  bool interactable = true;
  Image* targetGraphic = nullptr;  // the image that is hit-tested (the object's own by default)
  std::string automationName;      // "Screen.Button", for scripts and --list-buttons

  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void()>> onPress;    // finger down on the button
  std::vector<std::function<void()>> onRelease;  // finger up, over the button or not

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  bool pressed() const { return pressed_; }

  void Awake() override;
  ~Button() override;
  static const std::vector<Button*>& All();

  // Called by the event system.
  void Press();
  void Release(bool click);

 private:
  bool pressed_ = false;
};
