// The renderer as a whole: texture caching, headless frames only on request, screenshots, the
// letterboxed game view of a window, and the fallback to headless.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_sprite_cache.h"
#include "platform/render/sdl_text_cache.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

// The tests draw small scenes, headless or in windows of set sizes, and judge the renderer by its
// counters, its captured pixels and the log. BuildFrame fills the fixture's scene and keeps the
// ball and one text, so that a test can change a single thing and compare the counters with those
// of an earlier frame. The cache tests work without the renderer: they drive a sprite or text
// cache on an SDL software renderer, inside an inner block so that the cache is gone before the
// SDL renderer is destroyed. Tests that change Screen or SDL_VIDEODRIVER put them back at the end.
class RendererTest : public RenderTest {
 protected:
  // A frame with a sprite, a sprite image and texts in three scripts.
  void BuildFrame() {
    GameObject& ball = scene.CreateGameObject("Ball");
    auto& r = ball.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Get("sandbox_ball");
    sprite = &r;
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.gameObject(), 100, 100, 400, 140, Color::white()).sprite = Sprite::Get("sandbox_button");
    const char* texts[] = {"Score 120", "\u0645\u0631\u062D\u0628\u0627", "\u4F60\u597D"};
    // The texts stand below each other at y = 1400, 1250 and 1100; each is 120 high, which leaves
    // 30 units between them.
    float y = 1400;
    for (const char* s : texts) {
      Text& t = MakeElement(canvas.gameObject(), 100, y, 800, 120).AddComponent<Text>();
      t.text = s;
      // Each pass overwrites the pointer, so after the loop it holds the last text, the one that a
      // test can edit later.
      label = &t;
      y -= 150;
    }
  }

  // Both pointers stay null until BuildFrame has run.
  SpriteRenderer* sprite = nullptr;
  Text* label = nullptr;
};

TEST_F(RendererTest, AnUnchangedFrameCreatesNoTextures) {
  BuildFrame();
  renderer.DrawAndCapture();
  // The counters add up over all frames, so the values after the first frame are the baseline for
  // the later ones.
  long textures = renderer.stats().texturesCreated;
  long texts = renderer.stats().textRenders;
  EXPECT_EQ(texts, 3);
  EXPECT_EQ(textures, 5);  // ball, button, three texts
  EXPECT_GT(renderer.stats().drawCalls, 2);

  renderer.DrawAndCapture();
  EXPECT_EQ(renderer.stats().texturesCreated, textures);
  EXPECT_EQ(renderer.stats().textRenders, texts);

  label->text = "\u4F60\u597D!";  // one changed text: one new render
  renderer.DrawAndCapture();
  EXPECT_EQ(renderer.stats().textRenders, texts + 1);
  // A rendered text counts in both counters: textRenders goes from 3 to 4 and texturesCreated from
  // 5 to 6.
  EXPECT_EQ(renderer.stats().texturesCreated, textures + 1);
}

TEST_F(RendererTest, SmallScaleChangesReuseTheSpriteTexture) {
  BuildFrame();
  renderer.DrawAndCapture();
  long textures = renderer.stats().texturesCreated;
  // The largest and smallest scale differ by 1.02 / 0.9 = 1.13, less than the factor of about 1.41
  // between two buckets, so one texture can serve all four.
  for (float s : {1.0f, 0.9f, 0.95f, 1.02f}) {
    sprite->transform().localScale = {s, s, 1};
    renderer.DrawAndCapture();
  }
  EXPECT_EQ(renderer.stats().texturesCreated, textures);
  sprite->transform().localScale = {3, 3, 1};  // much larger: rasterised again, once
  renderer.DrawAndCapture();
  // The second draw shows that the larger texture is cached as well: two draws add one texture.
  renderer.DrawAndCapture();
  EXPECT_EQ(renderer.stats().texturesCreated, textures + 1);
}

// A bucket b stands for the length svg * sqrt(2)^b, and the smallest one that reaches the needed
// length is chosen. For svg 100, bucket 1 is about 141.4 long, so 141 still gets bucket 1 and 142
// needs bucket 2, which is 200 long. The limits stop the search: 1000 in bucket 4 is 4000 and
// bucket 5 would pass 4096, while 100 in bucket -11 is about 2.2 and bucket -12 would fall below
// 2.
TEST(SpriteBucketTest, BucketsCoverTheNeededLengthInSqrt2Steps) {
  struct Case {
    float svg, needed;
    int bucket;
    bool capped;  // at 4096 pixels, or at 2 pixels for nothing needed
  } cases[] = {
      {100, 100, 0, false}, {100, 101, 1, false}, {100, 141, 1, false}, {100, 142, 2, false},
      {100, 50, -2, false}, {100, 70, -1, false}, {100, 0, -11, true},  {1000, 90000, 4, true},
  };
  for (const Case& c : cases) {
    int b = SpriteTextureCache::Bucket(c.svg, c.needed);
    EXPECT_EQ(b, c.bucket) << c.svg << " -> " << c.needed;
    int length = SpriteTextureCache::BucketLength(c.svg, b);
    if (!c.capped) {
      EXPECT_GE(length, c.needed) << c.svg << " -> " << c.needed;
      // The factor is just above sqrt(2), and the extra 1 leaves room for rounding to whole
      // pixels.
      EXPECT_LT(length, c.needed * 1.42f + 1) << c.svg << " -> " << c.needed;
    }
    EXPECT_LE(length, 4096);
    EXPECT_GE(length, 2);
  }
}

TEST(SpriteCacheTest, StretchedSpritesAreRasterisedStretched) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  // The software renderer draws into the surface, so no window is needed, but the surface must
  // outlive it.
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(sdl, nullptr);
  RenderStats stats;
  {
    SpriteTextureCache cache(sdl, stats);
    const Sprite* marker = Sprite::Get("sandbox_marker");  // 100 x 100
    ASSERT_NE(marker, nullptr);
    SDL_Texture* tex = cache.Get(*marker, {800, 100});
    ASSERT_NE(tex, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 100);
    // The black quarter is stretched with it: the texture's top-left quarter.
    SDL_Rect probe{w / 4, h / 4, 1, 1};
    // SDL reads pixels back from the current render target, so the cached texture is first copied
    // at full size into a target texture.
    SDL_Texture* target2 = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(sdl, target2);
    SDL_RenderCopy(sdl, tex, nullptr, nullptr);
    // Room for two RGBA pixels: the left probe goes to bytes 0 to 3, the right one to bytes 4 to
    // 7.
    Uint8 px[8] = {};
    SDL_RenderReadPixels(sdl, &probe, SDL_PIXELFORMAT_RGBA32, px, 4);
    // In the 800 x 100 texture the probes are at (200, 25) and (600, 25), in the top-left and the
    // top-right quarter. Only their red bytes are compared.
    probe.x = w * 3 / 4;
    SDL_RenderReadPixels(sdl, &probe, SDL_PIXELFORMAT_RGBA32, px + 4, 4);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[4], 255);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target2);
    // Width and height have buckets of their own: 760 lies between 566 and 800, 90 between 71 and
    // 100, so both round up to the texture made above.
    EXPECT_EQ(cache.Get(*marker, {760, 90}), tex) << "the same buckets";
    EXPECT_EQ(stats.texturesCreated, 1);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}

TEST(TextCacheTest, TextsUnusedForAWhileAreEvicted) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(sdl, nullptr);
  RenderStats stats;
  {
    TextTextureCache cache(sdl, stats);
    Scene scene;
    Text& a = scene.CreateGameObject("A").AddComponent<Text>();
    a.text = "Alpha";
    Text& b = scene.CreateGameObject("B").AddComponent<Text>();
    b.text = "Beta";
    EXPECT_NE(cache.Get(a, {500, 100}, 1, 0).texture, nullptr);
    cache.Get(b, {500, 100}, 1, 0);
    // This hit renders nothing but renews the time of last use. Without it both texts would be
    // equally old below.
    cache.Get(a, {500, 100}, 1, 2500);
    // At time 4000 with a limit of 3000, the first text is 1500 old and stays, while the second
    // was last used at 0 and goes.
    cache.Evict(4000, 3000);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(stats.textRenders, 2);
    cache.Get(a, {500, 100}, 1, 4000);
    EXPECT_EQ(stats.textRenders, 2) << "still cached";
    cache.Get(a, {500, 100}, 2, 4000);
    EXPECT_EQ(stats.textRenders, 3) << "another scale is another texture";
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}

TEST_F(RendererTest, HeadlessRenderDrawsOnlyForAScreenshot) {
  BuildFrame();
  std::filesystem::path path = std::filesystem::temp_directory_path() / "kickback_render_test_shot.png";
  // A file left by an earlier run would otherwise pass for this run's screenshot.
  std::filesystem::remove(path);
  renderer.Render();
  EXPECT_EQ(renderer.stats().framesDrawn, 0);
  EXPECT_EQ(renderer.stats().texturesCreated, 0);

  renderer.RequestScreenshot(path.string());
  EXPECT_TRUE(renderer.screenshotPending());
  scene.Frame();  // without the renderer as a system: nothing happens
  EXPECT_TRUE(renderer.screenshotPending());
  scene.AddSystem(&renderer);
  scene.Frame();
  // The fixture's members are destroyed in reverse order, the renderer before the scene, so the
  // scene must not keep its pointer.
  scene.RemoveSystem(&renderer);
  EXPECT_FALSE(renderer.screenshotPending());
  EXPECT_EQ(renderer.stats().framesDrawn, 1);

  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, header));
  // PNG stores numbers with the high byte first. After the 8-byte signature and 8 bytes of chunk
  // length and type, the width starts at byte 16 and the height at 20; 1080 reads as 00 00 04 38.
  auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  EXPECT_EQ(be32(16), 1080);
  EXPECT_EQ(be32(20), 1920);
  SDL_Surface* png = IMG_Load(path.string().c_str());
  ASSERT_NE(png, nullptr);
  Uint8 r, g, b;
  // Column 1000 of row 10, counted at four bytes a pixel, so the file has to load as a 32-bit
  // image.
  SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(png->pixels) + 10 * png->pitch + 4 * 1000), png->format, &r, &g, &b);
  EXPECT_EQ(Pixel({r, g, b, 255}), kBackgroundPixel) << "the camera background, top right";
  SDL_FreeSurface(png);
  std::filesystem::remove(path);
}

TEST_F(RendererTest, AScreenshotThatCannotBeWrittenIsLogged) {
  LogCapture log;
  renderer.RequestScreenshot("/nonexistent-dir/shot.png");
  renderer.Render();
  EXPECT_TRUE(log.Contains("Screenshot /nonexistent-dir/shot.png could not be written"));
  // The request is dropped even on failure; were it kept, a headless renderer would draw and fail
  // again at the next Render.
  EXPECT_FALSE(renderer.screenshotPending());
}

TEST(WindowedRendererTest, TheGameViewIsTheLargestCentredPortraitRectangle) {
  struct Case {
    int w, h;
    PixelRect view;
  } cases[] = {
      {1000, 1000, {218, 0, 563, 1000}},  // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},    // tall: bars above and below
      {540, 960, {0, 0, 540, 960}},
  };
  for (const Case& c : cases) {
    Scene scene;
    Camera& cam = scene.CreateGameObject("Camera").AddComponent<Camera>();
    cam.backgroundColor = kBackground;
    Renderer renderer(RendererOptions{.width = c.w, .height = c.h});
    ASSERT_FALSE(renderer.headless());
    EXPECT_EQ(renderer.viewport(), c.view) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::width, c.view.width);
    EXPECT_EQ(Screen::height, c.view.height);
    // A masked image over the left half: the clip follows the game view, not the window.
    Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    GameObject& mask = scene.CreateGameObject("Mask", &canvas.gameObject());
    auto& rt = mask.AddComponent<RectTransform>();
    rt.Anchor({0, 0});
    rt.pivot = {0, 0};
    rt.Size(540, 1920);
    mask.AddComponent<RectMask2D>();
    GameObject& img = scene.CreateGameObject("Image", &mask);
    // The image is 1080 units wider than the mask, so only the clip can keep the right half free
    // of red.
    img.AddComponent<RectTransform>().Anchor({0, 0}, {1, 1}).sizeDelta = {1080, 0};
    img.AddComponent<Image>().color = Color(1, 0, 0);
    FrameCapture cap = renderer.DrawAndCapture();
    ASSERT_EQ(cap.width, c.view.width);
    ASSERT_EQ(cap.height, c.view.height);
    EXPECT_TRUE(Near(cap.At(cap.width / 4, cap.height / 2), Color(1, 0, 0)));
    EXPECT_EQ(cap.At(cap.width * 3 / 4, cap.height / 2), kBackgroundPixel);
    EXPECT_EQ(cap.At(cap.width - 1, 0), kBackgroundPixel) << "no letterbox in the capture";
    EXPECT_TRUE(Near(cap.At(2, cap.height - 1), Color(1, 0, 0)));
  }
  // Screen is static and still holds the size of the last view, so the headless size is restored
  // for later tests.
  Screen::width = Renderer::kHeadlessWidth;
  Screen::height = Renderer::kHeadlessHeight;
}

TEST(WindowedRendererTest, WithoutAWindowItFallsBackToHeadlessWithOneWarning) {
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  // The value is copied because setenv may invalidate the pointer from getenv. After that the
  // pointer only tells whether the variable was set.
  std::string previous = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  LogCapture log;
  {
    Renderer renderer(RendererOptions{.width = 300, .height = 300});
    EXPECT_TRUE(renderer.headless());
    // The requested 300 x 300 is ignored once the renderer is headless.
    EXPECT_EQ(renderer.viewport(), (PixelRect{0, 0, 1080, 1920}));
    EXPECT_EQ(renderer.DrawAndCapture().width, 1080);
  }
  EXPECT_EQ(log.Count("Renderer: no window"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  if (saved) setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace render_test
