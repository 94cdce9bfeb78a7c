/*
 * Forwards to the current Haptics service; Play ignores its type and checks support first,
 * AndroidPermissionWorkaround does not.
 */
#include "flow/haptic_plugin.h"

#include "platform/services/haptics.h"

bool HapticPlugin::IsHapticAvailable() { return Haptics::Current().IsSupported(); }

void HapticPlugin::Play(Type) {
  if (!Haptics::Current().IsSupported()) return;
  Haptics::Current().LightImpact();
}

void HapticPlugin::AndroidPermissionWorkaround() { Haptics::Current().Vibrate(); }
