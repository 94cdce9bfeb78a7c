// The SDL2 renderer: draws the world (sprites and particles through Camera::main), then every
// canvas, then the particle systems marked drawOverUI, once per frame, into the game view, the largest 9:16 portrait rectangle of the window
// (letterboxed). Headless it draws into a 1080 x 1920 offscreen target, and only when a
// screenshot is asked for (or a test captures a frame).
//
// The app creates one, adds it to the scene (Scene::AddSystem) and forwards window events
// (OnWindowResized, ToggleFullscreen on F11). Create it before anything else starts SDL's video
// subsystem: headless it selects SDL's offscreen driver. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
class SpriteTextureCache;
class TextTextureCache;
class DrawBatch;
class WorldPass;
class CanvasPass;

struct RendererOptions {
  int width = 540;  // window size in pixels (ignored headless)
  int height = 960;
  bool fullscreen = false;
  bool headless = false;
};

// Counters for tests and benchmarks.
struct RenderStats {
  long texturesCreated = 0;  // sprite and text textures created since start
  long textRenders = 0;      // texts laid out and rendered since start (cache misses)
  int drawCalls = 0;         // SDL draw calls of the last frame drawn
  long framesDrawn = 0;
};

// Pixels of the game view, rows from the top.
struct FrameCapture {
  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return rgba.empty(); }
  // (x, y) from the top-left corner; a transparent black pixel outside the image.
  Pixel At(int x, int y) const;
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

class Renderer : public SceneSystem {
 public:
  static Renderer* instance;

  // Opens the window (or the headless target). A window that cannot be created makes it fall
  // back to headless with one warning line; it never throws.
  explicit Renderer(RendererOptions options = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // SceneSystem: draws and presents the frame (headless: only when a screenshot is pending),
  // then writes the pending screenshot.
  void Render() override;

  // The next Render draws the frame and writes it (the game view, not the letterbox) as a PNG.
  // A file that cannot be written gets an error line.
  void RequestScreenshot(std::string path);
  bool screenshotPending() const { return !screenshotPath_.empty(); }

  // Draws the current scene now, without presenting it (tests and benchmarks).
  void DrawFrame();
  // Draws the current scene now and returns the game view's pixels.
  FrameCapture DrawAndCapture();

  // Window handling, called by the app on SDL window events. Resizing re-rasterises sprites
  // and texts at the new scale.
  void OnWindowResized();
  void ToggleFullscreen();

  bool headless() const { return headless_; }
  bool fullscreen() const { return fullscreen_; }
  // The game view in window pixels (the input layer maps the mouse with it).
  PixelRect viewport() const { return viewport_; }
  const RenderStats& stats() const { return stats_; }
  // Sprite textures and text textures held right now.
  int cachedSprites() const;
  int cachedTexts() const;

  static constexpr int kHeadlessWidth = 1080;
  static constexpr int kHeadlessHeight = 1920;

 private:
  bool OpenWindow(const RendererOptions& options);
  bool OpenHeadless();
  void CreateCaches();
  void UpdateViewport(int outputWidth, int outputHeight);
  FrameCapture Capture();
  void WriteScreenshot();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Surface* target_ = nullptr;  // the last-resort headless target, without any video driver
  bool videoStarted_ = false;
  bool headless_ = false;
  bool fullscreen_ = false;
  int outputWidth_ = 0, outputHeight_ = 0;
  PixelRect viewport_;
  RenderStats stats_;
  std::string screenshotPath_;
  std::unique_ptr<SpriteTextureCache> sprites_;
  std::unique_ptr<TextTextureCache> texts_;
  std::unique_ptr<DrawBatch> batch_;
  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<CanvasPass> canvas_;
};
