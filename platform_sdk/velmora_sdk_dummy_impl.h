// The editor implementation (desktop builds): answers locally, so that the game runs without the
// platform. Each CheckUserAuth reports EditorCurrentProfile as a user-state event on the next
// frame; everything else only logs. The crash reporter is not started here.
#pragma once

#include <optional>
#include <string>

#include "platform_sdk/sdk_api.h"

namespace Velmora {

class VelmoraSdkDummyImpl : public SdkApi {
 public:
  // The signed-in profile the editor reports; set by the desktop program (--profile), never by
  // the game. None: nobody is signed in.
  static std::optional<VelmoraSdk::VelmoraProfile> EditorCurrentProfile;
  // The profile the previous CheckUserAuth reported.
  static std::optional<VelmoraSdk::VelmoraProfile> mLastSentProfile;
  // The editor's crash-reporter project key (a setting: 32 lowercase hexadecimal digits).
  static std::string editorCrashReporterProjectKey;

  void CheckUserAuth() override;
  void ShowVelmoraMenu(int32_t location) override;
  void HideVelmoraMenu() override;
  void SetLocale(const VelmoraSdk::Locale& locale) override;
  void SetupCrashReporter() override;
  CrashReporterConfig GetCrashReporterConfig() override;
  void LogHandledException(const std::exception& exception) override;
  void LeaveBreadcrumb(std::string_view message) override;
};

}  // namespace Velmora
