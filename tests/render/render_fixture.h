// A headless renderer (1080 x 1920, one canvas unit = one pixel) with a scene, a camera and
// helpers to build UI elements at canvas rects and to read the captured pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace render_test {

using Pixel = FrameCapture::Pixel;

inline constexpr Color kBackground = Color::Hex(0x3366CC);
inline const Pixel kBackgroundPixel{0x33, 0x66, 0xCC, 0xFF};

inline bool Near(Pixel p, Color c, int tolerance = 6) {
  auto ok = [tolerance](uint8_t v, float f) { return std::abs(static_cast<int>(v) - static_cast<int>(f * 255 + 0.5f)) <= tolerance; };
  return ok(p.r, c.r) && ok(p.g, c.g) && ok(p.b, c.b);
}

// Pixels of the capture inside [x0, x1) x [y0, y1) (image rows from the top) matching pred.
inline int Count(const FrameCapture& cap, int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& pred) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (pred(cap.At(x, y))) ++n;
  return n;
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : renderer(RendererOptions{.headless = true}) {
    GameObject& cam = scene.CreateGameObject("Camera");
    camera = &cam.AddComponent<Camera>();
    camera->backgroundColor = kBackground;
    camera->orthographicSize = 10;
  }

  Canvas& MakeCanvas(int sortingOrder = 0) {
    GameObject& obj = scene.CreateGameObject("Canvas");
    Canvas& c = obj.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
  }

  // An element whose rect covers canvas units [x, x + w] x [y, y + h] (origin bottom-left)
  // when its parent is a canvas or another element made here.
  GameObject& MakeElement(GameObject& parent, float x, float y, float w, float h, const char* name = "Element") {
    GameObject& obj = scene.CreateGameObject(name, &parent);
    auto& rt = obj.AddComponent<RectTransform>();
    rt.Anchor({0, 0});
    rt.pivot = {0, 0};
    rt.Size(w, h);
    rt.Pos(x, y);
    return obj;
  }

  Image& MakeImage(GameObject& parent, float x, float y, float w, float h, Color color) {
    Image& img = MakeElement(parent, x, y, w, h, "Image").AddComponent<Image>();
    img.color = color;
    return img;
  }

  // The pixel at a canvas point (y up).
  static Pixel AtCanvas(const FrameCapture& cap, float x, float y) {
    return cap.At(static_cast<int>(x), static_cast<int>(Canvas::kReferenceHeight - y));
  }

  Scene scene;
  Renderer renderer;
  Camera* camera = nullptr;
};

}  // namespace render_test
