// The device implementation: drives the platform SDK's Android library ("VmGameSdk") through the
// Java bridge. The Java SDK object is created on first use; the library reports back through the
// callback proxy (VelmoraAndroidCallback). Java failures are logged by the bridge and not seen
// here.
#pragma once

#include "platform/services/sdk/java_bridge.h"
#include "platform_sdk/velmora_sdk_impl.h"

namespace Velmora {

class VelmoraSdkAndroidImpl : public VelmoraSdkImpl {
 public:
  static constexpr const char* VM_GAME_SDK_JAVA_OBJECT_NAME = "com.velmora.game.api.VmGameSdk";
  // The engine's Java player class, whose static field holds the running activity.
  static constexpr const char* ENGINE_PLAYER_CLASS = "org.kickback.engine.KickbackActivity";
  static constexpr const char* CURRENT_ACTIVITY_FIELD = "currentActivity";

  // Process-wide and never released: the registered callback proxy and the Java SDK object.
  static JavaRef gVelmoraCallback;
  static JavaRef vmgSdkImpl;

  explicit VelmoraSdkAndroidImpl(JavaBridge& bridge) : bridge_(bridge) {}

  // The Java SDK object: created, initialised and given the callback on first use; nullptr (the
  // bridge has logged why) when it cannot be created, in which case the next use tries again.
  JavaRef vmgSdk();

  void CheckUserAuth() override;
  void ShowVelmoraMenu(int32_t location) override;
  void HideVelmoraMenu() override;
  void SetLocale(const VelmoraSdk::Locale& locale) override;
  CrashReporterConfig GetCrashReporterConfig() override;
  std::string GetNativeSdkVersion() override;
  std::string GetEngineSdkVersion() override;

  // Forgets the Java SDK object and the callback (tests; a new bridge needs new objects).
  static void ResetJavaObjects();

 private:
  // Looked up afresh for every call that passes it.
  JavaValue CurrentActivity();

  JavaBridge& bridge_;
};

}  // namespace Velmora
