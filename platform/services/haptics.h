// The device's haptics: whether it has any, and a light impact. Desktops have none.
#pragma once

#include <memory>

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual bool IsSupported() const = 0;
  virtual void LightImpact() = 0;
  virtual void Vibrate() = 0;  // the platform's plain vibration

  // The haptics in use (the desktop's "none" until another is installed).
  static Haptics& Current();
  // Installs an implementation (tests install a recording one); nullptr restores the default.
  static void Install(Haptics* haptics);
};

// Desktop haptics: not supported; every call does nothing.
class NoHaptics : public Haptics {
 public:
  bool IsSupported() const override { return false; }
  void LightImpact() override {}
  void Vibrate() override {}
};
