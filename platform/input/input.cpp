/*
 * Answers the game's questions about pointer and keys from one shared state_, which this code only
 * reads; InputSystem, as a friend, fills it at the start of a frame. Key doubles as the index into
 * the name table and the flag arrays. The canvas conversions share one factor derived from the
 * current view width, so they undo each other while that width stays the same.
 */
#include "platform/input/input.h"

#include <cctype>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"

Input::State Input::state_;

namespace {
// In the order of enum Key: KeyFromName and KeyName both convert by index, so a new key needs its
// name at the same place.
constexpr std::string_view kKeyNames[kKeyCount] = {"Space", "Escape", "F2",   "F3",   "F11",
                                                   "Enter", "Up",     "Down", "Left", "Right"};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int Index(Key key) { return static_cast<int>(key); }

// A view 540 pixels wide gives 2 canvas units per pixel; with a width of 0 the factor 1 avoids a
// division by zero.
float CanvasPerPixel() { return Screen::width > 0 ? Canvas::kReferenceWidth / Screen::width : 1.0f; }
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  if (SameName(name, "Esc") || SameName(name, "Back")) return Key::Escape;
  if (SameName(name, "Return")) return Key::Enter;
  for (int i = 0; i < kKeyCount; ++i)
    if (SameName(name, kKeyNames[i])) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key key) { return kKeyNames[Index(key)]; }

int Input::touchCount() { return static_cast<int>(state_.touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Warning(Str("Input::GetTouch(", index, ") with ", touchCount(), " touches"));
    return {};
  }
  return state_.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && state_.mouseDown; }
bool Input::GetMouseButton(int button) { return button == 0 && state_.mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state_.mouseUp; }
Vector2 Input::mousePosition() { return state_.mousePosition; }

bool Input::GetKeyDown(Key key) { return state_.down[Index(key)]; }
bool Input::GetKey(Key key) { return state_.held[Index(key)]; }
bool Input::GetKeyUp(Key key) { return state_.up[Index(key)]; }

Vector2 Input::ScreenToCanvas(Vector2 pixels) { return pixels * CanvasPerPixel(); }
Vector2 Input::CanvasToScreen(Vector2 canvas) { return canvas / CanvasPerPixel(); }
