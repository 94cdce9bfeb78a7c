// Drawable UI elements: Image, Text (and Outline, an effect on either).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/sprite.h"

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Colour with the alpha of every enclosing CanvasGroup multiplied in.
  Color effectiveColor() const;
  float groupAlpha() const;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const Sprite* sprite = nullptr;  // nullptr draws a plain rectangle of the colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;        // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool fillClockwise = true;
  float fillAmount = 1;      // 0..1
  bool preserveAspect = false;
};

class Text : public Graphic {
 public:
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };
  enum class Face { Body, Display };  // running text / the chunky face of titles and scores

  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 48;       // canvas units
  bool bold = false;
  Face face = Face::Body;
  Alignment alignment = Alignment::MiddleCenter;
  bool autoSize = false;     // shrink (down to minSize) so that the text fits its rect
  float minSize = 12;
  float maxSize = 48;
  bool wrap = true;
  float lineSpacing = 1;
};

class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{2, -2};
};

// A bar whose fill image shows value between minValue and maxValue.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  Image* fill = nullptr;  // a Filled image (horizontal) that shows the value
  float value() const { return value_; }
  void SetValue(float v);
  float normalizedValue() const;

 private:
  float value_ = 0;
};
