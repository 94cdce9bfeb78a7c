// A text label with its drop shadow: the shadow is drawn behind the label and always shows the
// same text and size.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

class Text;

class ShadowText : public Component {
 public:
  Text* textLabel = nullptr;   // scene
  Text* textShadow = nullptr;  // scene

  // The label's text; setting it sets label and shadow.
  const std::string& text() const;
  void SetText(std::string_view value);
  // The label's largest font size (its maximum auto-size, or its size when it does not
  // auto-size); setting it sets label and shadow.
  float fontSize() const;
  void SetFontSize(float size);
  // On label and shadow, each that carries a LocalizationParams: sets the parameter and
  // localizes that label again. The other one is left alone.
  void SetParameterValue(std::string_view key, std::string_view value);
};
