// The scene component that owns the SDK's implementation and pumps its queues. Created with the
// first scene, on the main thread. At creation it chooses the implementation once for the
// platform (desktop: the editor's VelmoraSdkDummyImpl; Android: VelmoraSdkAndroidImpl over the
// installed Java bridge; anything else raises "unsupported platform") and sets up the crash
// reporter. Every frame it runs the deferred work (ResponseManager) and then dispatches the
// platform events (VelmoraEventSenderImpl); the errors these raise are logged, never passed on.
#pragma once

#include <memory>
#include <string_view>
#include <thread>

#include "platform/core/component.h"
#include "platform_sdk/sdk_api.h"

namespace Velmora {

class SdkProvider : public Component {
 public:
  enum class Platform { Desktop, Android, Other };

  // This build's platform. Tools and tests may set `platform` before the provider is created
  // (e.g. to run the device implementation over a test bridge).
  static Platform BuildPlatform();
  static Platform platform;

  // The chosen implementation (kept for the life of the process) and the thread that created
  // the provider.
  static std::unique_ptr<SdkApi> sdkImpl;
  static std::thread::id mainThread;
  static SdkApi* GetSdk() { return sdkImpl.get(); }
  static std::thread::id GetMainThread() { return mainThread; }

  // The implementation for a platform; throws std::runtime_error("unsupported platform").
  static std::unique_ptr<SdkApi> CreateImplementation(Platform p);

  // Throws std::runtime_error("unsupported platform") on an unsupported platform. A second
  // provider keeps the first one's implementation, sets nothing up and does not drain while the
  // draining one lives (so the queues are drained once per frame); a provider created after the
  // draining one is gone (a rebuilt scene) takes the draining over.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  ~SdkProvider() override;

  // A second entry for platform events, delivered by name to the provider's object. Text that is
  // not an event is logged and dropped.
  void OnVmEvent(std::string_view eventMessage);

  // Forgets the implementation, the receiver, the queued events and responses and the editor's
  // and device's statics, as at process start (tests).
  static void ResetForTests();

 private:
  bool drains() const { return drainer_ == this; }
  static SdkProvider* drainer_;  // the one provider that drains; none before the first
};

}  // namespace Velmora
