/*
 * Turns each SDK operation into a call of a named Java method on one shared Java object. Every
 * operation obtains that object through vmgSdk(), so whichever runs first also performs the
 * set-up. Results come back as Java values and are converted here, while the answer to
 * CheckUserAuth comes through the registered callback.
 */
#include "platform_sdk/velmora_sdk_android_impl.h"

#include "platform_sdk/velmora_android_callback.h"
#include "platform_sdk/velmora_java_converter.h"
#include "platform_sdk/vm_log.h"

namespace Velmora {

JavaRef VelmoraSdkAndroidImpl::gVelmoraCallback;
JavaRef VelmoraSdkAndroidImpl::vmgSdkImpl;

// Both references go together, so the next vmgSdk() builds and registers a new pair.
void VelmoraSdkAndroidImpl::ResetJavaObjects() {
  gVelmoraCallback.reset();
  vmgSdkImpl.reset();
}

JavaValue VelmoraSdkAndroidImpl::CurrentActivity() {
  return bridge_.GetStaticField(ENGINE_PLAYER_CLASS, CURRENT_ACTIVITY_FIELD);
}

JavaRef VelmoraSdkAndroidImpl::vmgSdk() {
  if (vmgSdkImpl) return vmgSdkImpl;
  JavaRef sdk = bridge_.NewObject(VM_GAME_SDK_JAVA_OBJECT_NAME);
  if (!sdk) return nullptr;
  // init is given the application context, whereas the auth and menu calls pass the activity
  // itself.
  JavaValue context = bridge_.CallMethod(CurrentActivity().AsObject(), "getApplicationContext");
  VmLog::Log("SdkBridge calling init");
  bridge_.CallMethod(sdk, "init", {context});
  gVelmoraCallback = VelmoraAndroidCallback::Create(bridge_);
  bridge_.CallMethod(sdk, "registerVelmoraCallback", {JavaValue(gVelmoraCallback)});
  VmLog::Log("SdkBridge init called");
  // Stored last, because a set reference makes later calls skip the whole set-up, including init
  // and the callback's registration.
  vmgSdkImpl = sdk;
  return vmgSdkImpl;
}

void VelmoraSdkAndroidImpl::CheckUserAuth() {
  VmLog::Log("VelmoraSdkAndroidImpl CheckUserAuth");
  bridge_.CallMethod(vmgSdk(), "checkUserAuth", {CurrentActivity()});
}

void VelmoraSdkAndroidImpl::ShowVelmoraMenu(int32_t location) {
  VmLog::Log("VelmoraSdkAndroidImpl ShowVelmoraMenu");
  bridge_.CallMethod(vmgSdk(), "showVelmoraMenu", {CurrentActivity(), JavaValue(location)});
}

void VelmoraSdkAndroidImpl::HideVelmoraMenu() {
  VmLog::Log("VelmoraSdkAndroidImpl HideVelmoraMenu");
  bridge_.CallMethod(vmgSdk(), "hideVelmoraMenu", {CurrentActivity()});
}

void VelmoraSdkAndroidImpl::SetLocale(const VelmoraSdk::Locale& locale) {
  VmLog::Log("VelmoraSdkAndroidImpl SetLocale");
  // The arguments are positional: language, country, variant. Only the last two are optional, so
  // only they go through Nullable.
  bridge_.CallMethod(
      vmgSdk(), "setLocale",
      {JavaValue(locale.language), JavaValue::Nullable(locale.country), JavaValue::Nullable(locale.variant)});
}

SdkApi::CrashReporterConfig VelmoraSdkAndroidImpl::GetCrashReporterConfig() {
  VmLog::Log("VelmoraSdkAndroidImpl GetCrashReporterConfig");
  JavaValue javaConfig = bridge_.CallMethod(vmgSdk(), "getCrashReporterConfig");
  CrashReporterConfig config = VelmoraJavaConverter::ToCrashReporterConfig(bridge_, javaConfig.AsObject());
  VmLog::Log("VelmoraSdkAndroidImpl crashReporterConfig guid=" + config.guid);
  return config;
}

std::string VelmoraSdkAndroidImpl::GetNativeSdkVersion() {
  return bridge_.CallMethod(vmgSdk(), "getVmgSdkVersion").AsString();
}

std::string VelmoraSdkAndroidImpl::GetEngineSdkVersion() {
  return bridge_.CallMethod(vmgSdk(), "getEngineSdkVersion").AsString();
}

}  // namespace Velmora
