// The SDK's log: every SDK line goes to the engine's developer log, never to the player.
#pragma once

#include "platform/core/log.h"

class VmLog {
 public:
  template <typename T>
  static void Log(const T& msg) {
    ::Log::Info(Str(msg));
  }
};
