/*
 * Chooses and owns the SDK implementation, then pumps two queues once per frame. Awake picks the
 * implementation by platform and claims the drainer role; Update, on the drainer alone, runs
 * deferred responses first and platform events second. Texts arriving through OnVmEvent join the
 * same event queue and wait for an Update. The implementation is static and outlasts the provider
 * that made it, while the drainer role ends with its holder.
 */
#include "platform_sdk/sdk_provider.h"

#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/services/sdk/java_bridge.h"
#include "platform_sdk/response_manager.h"
#include "platform_sdk/sdk_errors.h"
#include "platform_sdk/sdk_holder.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_json.h"
#include "platform_sdk/velmora_sdk_android_impl.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "platform_sdk/vm_log.h"

namespace Velmora {

// Android compilers define __linux__ too, so __ANDROID__ has to be tested first or a device build
// would count as Desktop.
SdkProvider::Platform SdkProvider::BuildPlatform() {
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(__linux__) || defined(_WIN32) || defined(__APPLE__)
  return Platform::Desktop;
#else
  return Platform::Other;
#endif
}

SdkProvider::Platform SdkProvider::platform = SdkProvider::BuildPlatform();
std::unique_ptr<SdkApi> SdkProvider::sdkImpl;
std::thread::id SdkProvider::mainThread;
SdkProvider* SdkProvider::drainer_ = nullptr;

std::unique_ptr<SdkApi> SdkProvider::CreateImplementation(Platform p) {
  switch (p) {
    case Platform::Desktop:
      return std::make_unique<VelmoraSdkDummyImpl>();
    case Platform::Android:
      return std::make_unique<VelmoraSdkAndroidImpl>(JavaBridge::Current());
    case Platform::Other:
      break;
  }
  throw std::runtime_error("unsupported platform");
}

void SdkProvider::Awake() {
  mainThread = std::this_thread::get_id();
  VmLog::Log("SdkBridge my gameObject is " + gameObject().name);
  if (platform == Platform::Other) throw std::runtime_error("unsupported platform");
  if (sdkImpl) {
    if (!drainer_) drainer_ = this;
    return;
  }
  // If creation throws, sdkImpl stays null and no drainer is claimed.
  sdkImpl = CreateImplementation(platform);
  drainer_ = this;
  sdkImpl->SetupCrashReporter();
}

// Covers destruction without a prior OnDestroy; after one, the comparison there no longer matches
// and nothing happens.
SdkProvider::~SdkProvider() { OnDestroy(); }

void SdkProvider::OnDestroy() {
  // The comparison keeps a provider that does not drain from ending another one's role.
  if (drainer_ == this) drainer_ = nullptr;
}

void SdkProvider::Update() {
  if (!drains()) return;
  // Separate guards: a faulty work item must not hold back the platform's events.
  try {
    ResponseManager::DispatchResponseOnUiThread();
  } catch (const std::exception& e) {
    Log::Error(Str("SdkProvider: a deferred response failed: ", e.what()));
  }
  try {
    VelmoraEventSenderImpl::DispatchEventsToGameApp();
  } catch (const std::exception& e) {
    Log::Error(Str("SdkProvider: ", e.what()));
  }
}

void SdkProvider::OnVmEvent(std::string_view eventMessage) {
  VmLog::Log("SdkBridge OnVmEvent msg=" + VelmoraJson::RedactAccessTokens(eventMessage));
  try {
    VelmoraEventSenderImpl::AddVelmoraEvent(eventMessage);
  } catch (const EventParseError&) {
    // AddVelmoraEvent has logged it; the message mechanism has no one to raise it to.
  }
}

void SdkProvider::ResetForTests() {
  sdkImpl.reset();
  // This raw pointer would dangle once sdkImpl is reset, so both are cleared together.
  SdkHolder::vmsdkImpl = nullptr;
  platform = BuildPlatform();
  VelmoraEventSenderImpl::RegisterEventReceiver(nullptr);
  VelmoraEventSenderImpl::eventQueue().Clear();
  ResponseManager::Clear();
  VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
  VelmoraSdkDummyImpl::mLastSentProfile.reset();
  VelmoraSdkAndroidImpl::ResetJavaObjects();
}

}  // namespace Velmora
