// Every haptic tap of the game goes through here. Callers first check that haptics are not
// switched off in the settings and that IsHapticAvailable() is true.
#pragma once

class HapticPlugin {
 public:
  enum class Type {
    None = 0,
    NotificationError = 1,
    NotificationSuccess = 2,
    NotificationWarning = 3,
    Selection = 4,
    ImpactLight = 5,
    ImpactMedium = 6,
    ImpactHeavy = 7,
  };

  static bool IsHapticAvailable();
  // A light impact whatever the type, when the device has haptics; nothing otherwise.
  static void Play(Type type);
  // One plain vibration through the platform (nothing in the game calls it).
  static void AndroidPermissionWorkaround();
};
