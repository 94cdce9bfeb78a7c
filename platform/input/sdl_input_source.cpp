/*
 * Drains SDL's event queue on each Poll and turns it into InputEvents in game-view pixels, while
 * window events go out through the callbacks. Mouse positions go straight through the viewport
 * mapping; touch positions are first scaled up to window coordinates. mouseDown_, fingers_ and
 * keysDown_ record what has been reported as down. Poll checks them to drop repeated downs and
 * unmatched ups, and ReleaseAll uses them to end every press when the focus is lost.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/core/camera.h"
#include "platform/core/log.h"

namespace {
constexpr long long kMousePointer = 0;

// Keys without an entry are dropped by Poll. Codes that share a Key also share its held flag: with
// Return held, pressing keypad Enter reports nothing, and releasing either one reports the up.
std::optional<Key> MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F11: return Key::F11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}

Vector2 ViewPixels() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }
}  // namespace

SdlInputSource::SdlInputSource() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    Log::Error(Str("SDL events could not start: ", SDL_GetError(), "; no input from SDL"));
    return;
  }
  ready_ = true;
}

SdlInputSource::~SdlInputSource() {
  // Only a successful start is paired with a quit, because SDL counts the users of a subsystem and
  // an extra quit would take away somebody else's count.
  if (ready_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSource::SetViewport(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning(Str("SdlInputSource: viewport ", width, "x", height, " has no area; ignored"));
    return;
  }
  viewport_ = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
  viewportSet_ = true;
}

void SdlInputSource::SetWindowSize(int width, int height) {
  windowSize_ = {static_cast<float>(std::max(0, width)), static_cast<float>(std::max(0, height))};
}

// The y axis is flipped by measuring up from the viewport's bottom edge. With a viewport of {100,
// 0, 800, 600} and a view of 1600x1200, window point (500, 150) gives x = 400 * 1600 / 800 = 800
// and y = 450 * 1200 / 600 = 900.
Vector2 SdlInputSource::WindowToView(Vector2 window, const Viewport& vp, Vector2 viewPixels) {
  if (vp.width <= 0 || vp.height <= 0) return {};
  return {(window.x - vp.x) * viewPixels.x / vp.width, (vp.y + vp.height - window.y) * viewPixels.y / vp.height};
}

Vector2 SdlInputSource::TouchToWindow(Vector2 normalised, Vector2 size) {
  return {normalised.x * size.x, normalised.y * size.y};
}

SdlInputSource::Viewport SdlInputSource::viewport() const {
  if (viewportSet_) return viewport_;
  return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

Vector2 SdlInputSource::windowSize() const {
  if (windowSize_.x > 0 && windowSize_.y > 0) return windowSize_;
  Viewport vp = viewport();
  // Equal margins on both sides: a viewport at x = 100 that is 800 wide means a window 1000 wide.
  return {2 * vp.x + vp.width, 2 * vp.y + vp.height};
}

Vector2 SdlInputSource::ToView(Vector2 window) const { return WindowToView(window, viewport(), ViewPixels()); }

// Each up is sent at the pointer's last known position. Since the records are cleared as well, the
// real up that may arrive later finds nothing held and is dropped by Poll, and a finger still on
// the glass stays silent until it goes down anew.
void SdlInputSource::ReleaseAll(std::vector<InputEvent>& out) {
  if (mouseDown_) out.push_back({InputEvent::Type::PointerUp, kMousePointer, mousePosition_});
  mouseDown_ = false;
  for (const Finger& f : fingers_) out.push_back({InputEvent::Type::PointerUp, f.pointer, f.position});
  fingers_.clear();
  for (int k = 0; k < kKeyCount; ++k)
    if (keysDown_[k]) out.push_back({InputEvent::Type::KeyUp, 0, {}, static_cast<Key>(k)});
  keysDown_.fill(false);
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
  if (!ready_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (onQuit) onQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          if (onFocus) onFocus(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // The releases are in the output before the callback runs.
          ReleaseAll(out);
          if (onFocus) onFocus(false);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          SetWindowSize(e.window.data1, e.window.data2);
          if (onResize) onResize(e.window.data1, e.window.data2);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        std::optional<Key> key = MapKey(e.key.keysym.sym);
        // SDL repeats the down event while a key is held; only the first one counts.
        if (!key || e.key.repeat) break;
        const bool down = e.type == SDL_KEYDOWN;
        bool& held = keysDown_[static_cast<int>(*key)];
        if (held == down) break;  // an up without a down (pressed before we started), or a lost up
        held = down;
        out.push_back({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, *key});
        // The toggle comes on top of the ordinary KeyDown event, which has already been added.
        if (down && *key == Key::F11 && onToggleFullscreen) onToggleFullscreen();
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Keeps downs and ups strictly alternating, also after ReleaseAll has ended the press.
        if (mouseDown_ == down) break;
        mouseDown_ = down;
        mousePosition_ = ToView({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        out.push_back(
            {down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, kMousePointer, mousePosition_});
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mousePosition_ = ToView({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        out.push_back(
            {mouseDown_ ? InputEvent::Type::PointerMove : InputEvent::Type::Hover, kMousePointer, mousePosition_});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        // Fallback for when SDL does not know the touch's window or reports it without an area.
        Vector2 size = windowSize();
        if (SDL_Window* w = e.tfinger.windowID ? SDL_GetWindowFromID(e.tfinger.windowID) : nullptr) {
          int ww = 0, wh = 0;
          SDL_GetWindowSize(w, &ww, &wh);
          if (ww > 0 && wh > 0) size = {static_cast<float>(ww), static_cast<float>(wh)};
        }
        Vector2 p = ToView(TouchToWindow({e.tfinger.x, e.tfinger.y}, size));
        // The device id and the finger id must both match, so equal finger ids on two touch
        // devices stay apart.
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
          return f.touchId == e.tfinger.touchId && f.fingerId == e.tfinger.fingerId;
        });
        if (e.type == SDL_FINGERDOWN) {
          if (it != fingers_.end()) break;
          // Each press takes a fresh pointer number, so a finger id that SDL uses again is not
          // mistaken for the earlier touch.
          fingers_.push_back({e.tfinger.touchId, e.tfinger.fingerId, nextPointer_++, p});
          out.push_back({InputEvent::Type::PointerDown, fingers_.back().pointer, p});
        } else if (it != fingers_.end()) {
          it->position = p;
          const bool up = e.type == SDL_FINGERUP;
          out.push_back({up ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove, it->pointer, p});
          // Erasing invalidates the iterator, so this has to follow the event that reads the
          // pointer from it.
          if (up) fingers_.erase(it);
        }
        break;
      }
      default: break;
    }
  }
}
