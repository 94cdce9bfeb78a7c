// The callback proxy that the platform's Java library reports through: it implements
// "com.velmora.game.api.VelmoraPluginCallback", whose one method "onVmEvent" takes the event
// text. It runs on the library's thread and only logs (tokens left out) and enqueues.
#pragma once

#include <string_view>

#include "platform/services/sdk/java_bridge.h"

namespace Velmora {

class VelmoraAndroidCallback {
 public:
  static constexpr const char* JAVA_INTERFACE_NAME = "com.velmora.game.api.VelmoraPluginCallback";

  // The proxy, or nullptr when the bridge cannot make it (logged).
  static JavaRef Create(JavaBridge& bridge);
  // What "onVmEvent" does. Raises EventParseError for text that is not an event (so that Java
  // sees an exception on its own thread).
  static void onVmEvent(std::string_view vmEvent);
};

}  // namespace Velmora
