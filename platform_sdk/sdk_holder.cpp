/*
 * Caches the provider's implementation pointer, asking again while it is still null.
 */
#include "platform_sdk/sdk_holder.h"

#include "platform_sdk/sdk_provider.h"

namespace Velmora {

SdkApi* SdkHolder::vmsdkImpl = nullptr;

SdkApi* SdkHolder::vmsdk() {
  if (!vmsdkImpl) vmsdkImpl = SdkProvider::GetSdk();
  return vmsdkImpl;
}

}  // namespace Velmora
