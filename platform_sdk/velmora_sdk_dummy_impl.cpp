/*
 * Replaces the platform with a local answer that takes the same form as a real report: a state is
 * turned into JSON, wrapped in an event and queued with the event sender. The profile to report
 * and the one last reported are static, so all instances share them.
 */
#include "platform_sdk/velmora_sdk_dummy_impl.h"

#include "platform_sdk/event.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_json.h"
#include "platform_sdk/vm_log.h"

namespace Velmora {

std::optional<VelmoraSdk::VelmoraProfile> VelmoraSdkDummyImpl::EditorCurrentProfile;
std::optional<VelmoraSdk::VelmoraProfile> VelmoraSdkDummyImpl::mLastSentProfile;
std::string VelmoraSdkDummyImpl::editorCrashReporterProjectKey = "3f9a1c5e7b2d48a6c0e1f4b7d9a2c5e8";

void VelmoraSdkDummyImpl::CheckUserAuth() {
  VmLog::Log("VelmoraSdkDummyImpl StartVelmoraSdk");
  // Asking twice with profile A set gives current A with no previous, then current A with previous
  // A. If the profile is then cleared, the third answer has no current and previous A.
  VelmoraSdk::VelmoraSdkState state{EditorCurrentProfile, mLastSentProfile};
  Event::VelmoraEvent event{Event::ON_USER_STATE_CHANGE, VelmoraJson::StateToJson(state)};
  // Must follow the building of the state, or previous would always equal current.
  mLastSentProfile = EditorCurrentProfile;
  VelmoraEventSenderImpl::AddVelmoraEvent(VelmoraJson::EventToJson(event));
}

void VelmoraSdkDummyImpl::ShowVelmoraMenu(int32_t) { VmLog::Log("VelmoraSdkDummyImpl ShowVelmoraMenu."); }
void VelmoraSdkDummyImpl::HideVelmoraMenu() { VmLog::Log("VelmoraSdkDummyImpl HideVelmoraMenu."); }
void VelmoraSdkDummyImpl::SetLocale(const VelmoraSdk::Locale&) { VmLog::Log("VelmoraSdkDummyImpl SetLocale."); }
void VelmoraSdkDummyImpl::SetupCrashReporter() { VmLog::Log("SetupCrashReporter"); }

SdkApi::CrashReporterConfig VelmoraSdkDummyImpl::GetCrashReporterConfig() {
  return {editorCrashReporterProjectKey, "iteo8", std::nullopt};
}

void VelmoraSdkDummyImpl::LogHandledException(const std::exception&) {
  VmLog::Log("VelmoraSdkDummyImpl LogHandledException");
}

void VelmoraSdkDummyImpl::LeaveBreadcrumb(std::string_view) { VmLog::Log("VelmoraSdkDummyImpl LeaveBreadcrumb."); }

}  // namespace Velmora
