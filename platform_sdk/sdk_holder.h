// The facade's cached implementation.
#pragma once

#include "platform_sdk/sdk_api.h"

namespace Velmora {

class SdkHolder {
 public:
  static SdkApi* vmsdkImpl;
  // The implementation, taken from SdkProvider::sdkImpl on the first read (and on every read
  // while the provider has none yet); nullptr before the provider exists.
  static SdkApi* vmsdk();
  // Facade calls belong on the main thread; nothing checks it.
  static void AssertMainThread() {}
};

}  // namespace Velmora
