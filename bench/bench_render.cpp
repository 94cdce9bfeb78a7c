// Headless frames of the software renderer at 1080 x 1920: a full-screen background image,
// 40 world sprites, 30 UI images and 20 texts in several scripts. Reports the time per frame and,
// after warm-up, the textures created and texts rendered per frame (both should be 0 for an
// unchanged or gently animated frame), the heap allocations per frame and the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/alloc_counter.h"
#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"

namespace {

// The constructor picks a string with i % 10, so this array needs at least ten entries. The twenty
// texts show each string twice, once regular at size 52 and once bold at size 40.
const char* const kTexts[] = {
    "Best score 1234",
    "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645",
    "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",
    "\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E",
    "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01",
    "\u4F60\u597D\u4E16\u754C",
    "\u3053\u3093\u306B\u3061\u306F",
    "\uC548\uB155\uD558\uC138\uC694",
    "\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440",
    "Tap to play again and beat your best",
};

// A fixed scene built once per benchmark call, outside the timed loop. sprites and texts are plain
// pointers to components of the scene, usable only while this object lives.
class BenchScene {
 public:
  BenchScene() : renderer(RendererOptions{.headless = true}) {
    Camera& cam = scene.CreateGameObject("Camera").AddComponent<Camera>();
    cam.backgroundColor = Color::Hex(0xCFEFFF);
    for (int i = 0; i < 40; ++i) {
      GameObject& obj = scene.CreateGameObject("Sprite");
      obj.transform().localPosition = {-5 + (i % 8) * 1.4f, -8 + (i / 8) * 3.5f, 0};
      obj.transform().localEulerAngles.z = i * 17.0f;
      auto& r = obj.AddComponent<SpriteRenderer>();
      r.sprite = Sprite::Get(i % 2 ? "sandbox_ball" : "sandbox_marker");
      r.color = Color::Hex(i % 3 ? 0xFF7A45 : 0x44CC88);
      r.sortingOrder = i % 3;
      sprites.push_back(&r);
    }
    Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    GameObject& back = Element(canvas.gameObject(), 0, 0, 1080, 1920);
    back.AddComponent<Image>().sprite = Sprite::Get("sandbox_background");
    for (int i = 0; i < 30; ++i) {
      // Five columns and six rows: the last cell starts at (840, 1500) and ends at x = 1020,
      // inside the 1080 wide background. Odd cells are translucent squares without a sprite; even
      // ones are 63 high and show the button.
      Image& img = Element(canvas.gameObject(), 40 + (i % 5) * 200, 100 + (i / 5) * 280, 180, i % 2 ? 180 : 63)
                       .AddComponent<Image>();
      if (i % 2) img.color = Color(1, 1, 1, 0.7f);
      else img.sprite = Sprite::Get("sandbox_button");
      // Images 0, 7, 14, 21 and 28 are filled to 60%, which covers the radial fill both with a
      // sprite and without one.
      if (i % 7 == 0) {
        img.type = Image::Type::Filled;
        img.fillMethod = Image::FillMethod::Radial360;
        img.fillAmount = 0.6f;
      }
    }
    for (int i = 0; i < 20; ++i) {
      Text& t = Element(canvas.gameObject(), 60, 1800 - i * 85, 960, 80).AddComponent<Text>();
      t.text = kTexts[i % 10];
      t.fontSize = i < 10 ? 52 : 40;
      t.bold = i >= 10;
      t.color = Color::Hex(0x1B2240);
      texts.push_back(&t);
    }
  }

  // With anchor and pivot both at (0, 0), x and y place the element's corner relative to the same
  // corner of the parent, so callers can lay out simple grids.
  GameObject& Element(GameObject& parent, float x, float y, float w, float h) {
    GameObject& obj = scene.CreateGameObject("Element", &parent);
    auto& rt = obj.AddComponent<RectTransform>();
    rt.Anchor({0, 0});
    rt.pivot = {0, 0};
    rt.Size(w, h);
    rt.Pos(x, y);
    return obj;
  }

  // Declared before renderer, so it is built first and destroyed after it.
  Scene scene;
  Renderer renderer;
  std::vector<SpriteRenderer*> sprites;
  std::vector<Text*> texts;
};

// The texture, text and allocation figures are running totals, so the values read after warm-up
// are subtracted before dividing by the iterations. drawCalls is reported as it stands.
void Report(benchmark::State& state, const Renderer& r, long textures0, long texts0, long allocs0) {
  double frames = static_cast<double>(state.iterations());
  // Allocations are read first, since adding entries to the counters map allocates too.
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocs0) / frames;
  state.counters["textures_per_frame"] = static_cast<double>(r.stats().texturesCreated - textures0) / frames;
  state.counters["text_renders_per_frame"] = static_cast<double>(r.stats().textRenders - texts0) / frames;
  state.counters["draw_calls"] = r.stats().drawCalls;
}

// The same frame again and again.
void BM_StaticFrame(benchmark::State& state) {
  BenchScene b;
  for (int i = 0; i < 3; ++i) b.renderer.DrawFrame();  // warm-up: rasterise and lay out once
  long textures0 = b.renderer.stats().texturesCreated, texts0 = b.renderer.stats().textRenders;
  long allocs0 = AllocationCount();
  for (auto _ : state) b.renderer.DrawFrame();
  Report(state, b.renderer, textures0, texts0, allocs0);
}
BENCHMARK(BM_StaticFrame)->Unit(benchmark::kMillisecond);

// Sprites turn and pulse a little in scale every frame, as game objects do.
void BM_AnimatedFrame(benchmark::State& state) {
  BenchScene b;
  int frame = 0;
  // The angle adds up from frame to frame, while the scale is computed afresh from the frame
  // number and stays within 0.92 to 1.08. Adding i to the phase keeps the sprites out of step.
  auto animate = [&] {
    ++frame;
    for (size_t i = 0; i < b.sprites.size(); ++i) {
      Transform& t = b.sprites[i]->transform();
      t.localEulerAngles.z += 2;
      float s = 1 + 0.08f * std::sin(0.2f * static_cast<float>(frame + static_cast<int>(i)));
      t.localScale = {s, s, 1};
    }
  };
  // The sine repeats about every 31 frames, so 60 warm-up frames take each sprite through nearly
  // two pulses before the baselines are read.
  for (int i = 0; i < 60; ++i) {
    animate();
    b.renderer.DrawFrame();
  }
  long textures0 = b.renderer.stats().texturesCreated, texts0 = b.renderer.stats().textRenders;
  long allocs0 = AllocationCount();
  for (auto _ : state) {
    animate();
    b.renderer.DrawFrame();
  }
  Report(state, b.renderer, textures0, texts0, allocs0);
}
BENCHMARK(BM_AnimatedFrame)->Unit(benchmark::kMillisecond);

// A score that changes every frame: one text laid out and rendered per frame.
void BM_FrameWithChangingScore(benchmark::State& state) {
  BenchScene b;
  for (int i = 0; i < 3; ++i) b.renderer.DrawFrame();
  long textures0 = b.renderer.stats().texturesCreated, texts0 = b.renderer.stats().textRenders;
  long allocs0 = AllocationCount();
  int score = 0;
  for (auto _ : state) {
    // The number goes up before use, so the text differs from the previous frame's each time. The
    // string is built inside the timed loop, so its cost counts as part of the frame.
    b.texts[0]->text = "Best score " + std::to_string(++score);
    b.renderer.DrawFrame();
  }
  Report(state, b.renderer, textures0, texts0, allocs0);
}
BENCHMARK(BM_FrameWithChangingScore)->Unit(benchmark::kMillisecond);

}  // namespace

// Stays outside the unnamed namespace because the macro defines main.
BENCHMARK_MAIN();
