/*
 * Owns the SDL window or offscreen surface, the texture caches and the drawing passes, and runs
 * the frame through them. Render drives DrawFrame, which clears, lets the passes fill the shared
 * batch and flushes it; a pending screenshot is read back before the frame is presented.
 * UpdateViewport keeps the game view, the Screen size and the caches in step with the output size.
 * Without an SDL renderer the drawing methods return early.
 */
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/render/sdl_canvas_pass.h"
#include "platform/render/sdl_color.h"
#include "platform/render/sdl_draw_batch.h"
#include "platform/render/sdl_sprite_cache.h"
#include "platform/render/sdl_text_cache.h"
#include "platform/render/sdl_world_pass.h"

namespace {
constexpr Color kLetterbox = Color::Hex(0x141A2E);  // dark navy around the game view
constexpr uint64_t kTextIdleMs = 3000;              // text textures unused this long are dropped
}  // namespace

Renderer* Renderer::instance = nullptr;

FrameCapture::Pixel FrameCapture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Rows are tightly packed, four bytes per pixel, matching the pitch used in Capture.
  const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Renderer::Renderer(RendererOptions options) {
  instance = this;
  // SDL reads this hint when a texture is created, so it has to be set before the caches make any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  bool ok = options.headless ? OpenHeadless() : OpenWindow(options);
  // A failed OpenWindow leaves no window and no video subsystem behind, so the headless attempt
  // starts from a clean state.
  if (!ok && !options.headless) {
    Log::Warning(Str("Renderer: no window (", SDL_GetError(), "); running headless"));
    ok = OpenHeadless();
  }
  if (!ok) Log::Error(Str("Renderer: no render target at all (", SDL_GetError(), "); nothing is drawn"));
  CreateCaches();
}

// The order matters: the passes were built on the caches and the batch, so they go first. The
// textures must go before the SDL renderer, which would destroy them itself, and the renderer
// before the window or surface it draws into.
Renderer::~Renderer() {
  canvas_.reset();
  world_.reset();
  batch_.reset();
  texts_.reset();
  sprites_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (target_) SDL_FreeSurface(target_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // A renderer created later may have taken over the pointer; it is then left alone.
  if (instance == this) instance = nullptr;
}

bool Renderer::OpenWindow(const RendererOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("Kickback", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(90, o.width),
                             std::max(160, o.height), flags);
  if (window_) {
    SDL_SetWindowMinimumSize(window_, 90, 160);
    // Tries an accelerated renderer with vsync, then whatever driver SDL picks, then software.
    // Only when all three fail is the window given up.
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl_) {
    std::string error = SDL_GetError();  // kept across the clean-up for the warning line
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    // Puts the first error back, since the clean-up calls may have replaced it and the constructor
    // prints SDL_GetError.
    SDL_SetError("%s", error.c_str());
    return false;
  }
  headless_ = false;
  fullscreen_ = o.fullscreen;
  int w = 0, h = 0;
  // The real output can differ from the requested size, for example in fullscreen, so it is asked
  // for.
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  UpdateViewport(w, h);
  return true;
}

bool Renderer::OpenHeadless() {
  headless_ = true;
  fullscreen_ = false;
  // The software renderer draws into a plain surface: no video subsystem and no window, so SDL
  // loads no video or GL driver (the offscreen driver would start EGL and a software rasteriser
  // for nothing). Headless input comes from scripts, not from SDL's event queue.
  target_ = SDL_CreateRGBSurfaceWithFormat(0, kHeadlessWidth, kHeadlessHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target_) sdl_ = SDL_CreateSoftwareRenderer(target_);
  if (!sdl_) return false;
  UpdateViewport(kHeadlessWidth, kHeadlessHeight);
  return true;
}

// Runs after the target is open, because everything here needs sdl_. The caches and the batch must
// exist before the passes that are given references to them.
void Renderer::CreateCaches() {
  if (!sdl_) return;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  sprites_ = std::make_unique<SpriteTextureCache>(sdl_, stats_);
  texts_ = std::make_unique<TextTextureCache>(sdl_, stats_);
  batch_ = std::make_unique<DrawBatch>(sdl_);
  world_ = std::make_unique<WorldPass>(*sprites_, *batch_);
  canvas_ = std::make_unique<CanvasPass>(*sprites_, *texts_, *batch_);
}

void Renderer::UpdateViewport(int w, int h) {
  outputWidth_ = w;
  outputHeight_ = h;
  PixelRect v;
  // The largest 9:16 rectangle inside the output, centred.
  if (static_cast<long>(w) * 16 >= static_cast<long>(h) * 9) {
    v.height = h;
    v.width = std::max(1, static_cast<int>(std::lround(h * 9.0 / 16.0)));
  } else {
    v.width = w;
    v.height = std::max(1, static_cast<int>(std::lround(w * 16.0 / 9.0)));
  }
  v.x = (w - v.width) / 2;
  v.y = (h - v.height) / 2;
  // Only a new size empties the caches. Widening 1920 x 1080 to 2000 x 1080 just moves the view,
  // so the textures stay valid.
  bool scaleChanged = v.width != viewport_.width || v.height != viewport_.height;
  viewport_ = v;
  Screen::width = v.width;
  Screen::height = v.height;
  if (scaleChanged) {
    // Sprites and texts were rasterised for the old size.
    if (sprites_) sprites_->Clear();
    if (texts_) texts_->Clear();
  }
}

void Renderer::OnWindowResized() {
  if (!sdl_ || headless_) return;
  int w = 0, h = 0;
  // An output without area, or a failed query, keeps the last usable viewport.
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (w != outputWidth_ || h != outputHeight_) UpdateViewport(w, h);
}

void Renderer::ToggleFullscreen() {
  if (!window_ || headless_) return;
  Uint32 flags = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, flags) != 0) {
    Log::Warning(Str("Renderer: fullscreen could not be switched: ", SDL_GetError()));
    return;
  }
  // Flipped only after SDL has switched, so the flag stays true to the window when the switch
  // fails.
  fullscreen_ = !fullscreen_;
  OnWindowResized();
}

int Renderer::cachedSprites() const { return sprites_ ? sprites_->size() : 0; }
int Renderer::cachedTexts() const { return texts_ ? texts_->size() : 0; }

void Renderer::DrawFrame() {
  if (!sdl_) return;
  if (!headless_) OnWindowResized();  // catches size changes the app did not forward
  batch_->ResetDrawCalls();
  // Without an active camera the background is black and the world passes are skipped, but
  // canvases are still drawn.
  const Camera* camera = Camera::main && Camera::main->isActiveAndEnabled() ? Camera::main : nullptr;
  SDL_Color bg = ToSdlColor(camera ? camera->backgroundColor : Color::black());
  SDL_RenderSetViewport(sdl_, nullptr);
  SDL_RenderSetClipRect(sdl_, nullptr);
  bool letterbox = viewport_.width != outputWidth_ || viewport_.height != outputHeight_;
  SDL_Color clear = letterbox ? ToSdlColor(kLetterbox) : bg;
  SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, 255);
  // SDL_RenderClear ignores the viewport and paints the whole output. With a letterbox the clear
  // therefore gives the bars their colour, and the game view needs its own fill below.
  SDL_RenderClear(sdl_);
  SDL_Rect view{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderSetViewport(sdl_, &view);
  if (letterbox) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(sdl_, nullptr);
    // Blending was switched on once in CreateCaches, so it has to be restored for the draws that
    // follow.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  }
  if (camera) world_->Draw(*camera, viewport_.width, viewport_.height);
  uint64_t now = SDL_GetTicks64();
  canvas_->Draw(viewport_.width, viewport_.height, now);
  // The second world pass comes after the canvases so that its output lands on top of them.
  if (camera) world_->Draw(*camera, viewport_.width, viewport_.height, true);
  // The batch hands its remaining geometry to SDL first; only then can SDL_RenderFlush carry it
  // out.
  batch_->Flush();
  // SDL queues commands until a present or read-back; a headless frame has neither, and the
  // work belongs to this frame.
  SDL_RenderFlush(sdl_);
  // Eviction waits until the queued draws are done, so no texture is dropped while this frame
  // still needs it.
  texts_->Evict(now, kTextIdleMs);
  stats_.drawCalls = batch_->drawCalls() + (letterbox ? 2 : 1);  // the clear (and the background fill)
  ++stats_.framesDrawn;
}

// Relies on the viewport DrawFrame leaves set, and must run before a present, after which SDL
// doesn't guarantee the back buffer's contents. Any failure gives an empty capture.
FrameCapture Renderer::Capture() {
  FrameCapture cap;
  if (!sdl_) return cap;
  cap.width = viewport_.width;
  cap.height = viewport_.height;
  cap.rgba.resize(static_cast<size_t>(cap.width) * static_cast<size_t>(cap.height) * 4);
  // With the game view as the viewport, a null rect reads exactly the game view.
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, cap.rgba.data(), cap.width * 4) != 0) {
    Log::Error(Str("Renderer: the frame could not be read back: ", SDL_GetError()));
    return {};
  }
  return cap;
}

FrameCapture Renderer::DrawAndCapture() {
  DrawFrame();
  return Capture();
}

// A second request before the next Render replaces the first. An empty path means no request.
void Renderer::RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

void Renderer::WriteScreenshot() {
  std::string path = std::move(screenshotPath_);
  // Cleared before anything can fail, so a failed screenshot isn't tried again every frame.
  screenshotPath_.clear();
  FrameCapture cap = Capture();
  if (cap.empty()) return;
  // The surface uses cap's pixels without copying them, so cap must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cap.rgba.data(), cap.width, cap.height, 32, cap.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s || IMG_SavePNG(s, path.c_str()) != 0) {
    Log::Error(Str("Screenshot ", path, " could not be written: ", s ? IMG_GetError() : SDL_GetError()));
  } else {
    Log::Info(Str("Screenshot written: ", path));
  }
  if (s) SDL_FreeSurface(s);
}

void Renderer::Render() {
  // Headless frames without a pending screenshot are skipped entirely, so framesDrawn doesn't
  // advance for them.
  if (!sdl_ || (headless_ && screenshotPath_.empty())) return;
  DrawFrame();
  // Has to stay ahead of the present, because Capture reads the back buffer.
  if (!screenshotPath_.empty()) WriteScreenshot();
  if (!headless_) SDL_RenderPresent(sdl_);
}
