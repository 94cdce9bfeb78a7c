/*
 * Each call except IsInitialized goes through one helper, which checks the thread, fetches the
 * current implementation from SdkHolder and returns null when there is none. The pointer is
 * fetched anew per call, so nothing is cached here.
 */
#include "platform_sdk/velmora_sdk.h"

#include "platform_sdk/sdk_holder.h"
#include "platform_sdk/sdk_provider.h"
#include "platform_sdk/vm_log.h"

namespace Velmora {

namespace {
// The operation name serves only the log line. A null result makes the caller skip its forward.
SdkApi* Sdk(const char* operation) {
  SdkHolder::AssertMainThread();
  SdkApi* sdk = SdkHolder::vmsdk();
  if (!sdk) Log::Error(Str("VelmoraSdk.", operation, " called before the SdkProvider chose an implementation"));
  return sdk;
}
}  // namespace

// Bypasses Sdk(), so asking early does not log that helper's error.
bool VelmoraSdk::IsInitialized() { return SdkProvider::GetSdk() != nullptr; }

void VelmoraSdk::CheckUserAuth() {
  if (SdkApi* sdk = Sdk("CheckUserAuth")) sdk->CheckUserAuth();
}

void VelmoraSdk::ShowVelmoraMenu(int32_t location) {
  if (SdkApi* sdk = Sdk("ShowVelmoraMenu")) sdk->ShowVelmoraMenu(location);
}

void VelmoraSdk::HideVelmoraMenu() {
  if (SdkApi* sdk = Sdk("HideVelmoraMenu")) sdk->HideVelmoraMenu();
}

void VelmoraSdk::SetLocale(const Locale& locale) {
  if (SdkApi* sdk = Sdk("SetLocale")) sdk->SetLocale(locale);
}

void VelmoraSdk::LogHandledException(const std::exception& exception) {
  if (SdkApi* sdk = Sdk("LogHandledException")) sdk->LogHandledException(exception);
}

void VelmoraSdk::LeaveBreadcrumb(std::string_view message) {
  if (SdkApi* sdk = Sdk("LeaveBreadcrumb")) sdk->LeaveBreadcrumb(message);
}

}  // namespace Velmora
