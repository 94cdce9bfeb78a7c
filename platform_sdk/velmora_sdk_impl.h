// The device implementations' common part: the crash reporter's set-up, handled exceptions and
// breadcrumbs go to the crash-reporting client (CrashReporter).
#pragma once

#include <string>

#include "platform_sdk/sdk_api.h"

namespace Velmora {

class VelmoraSdkImpl : public SdkApi {
 public:
  void LogHandledException(const std::exception& exception) override;
  void LeaveBreadcrumb(std::string_view message) override;
  CrashReporterConfig GetCrashReporterConfig() override = 0;
  void CheckUserAuth() override = 0;
  void ShowVelmoraMenu(int32_t location) override = 0;
  void HideVelmoraMenu() override = 0;
  void SetLocale(const VelmoraSdk::Locale& locale) override = 0;
  // Starts the crash reporter with the platform's project key and 100 breadcrumbs, and adds the
  // "User" (guid) and "Velmora" (SDK versions) metadata sections to every report.
  void SetupCrashReporter() override;
  virtual std::string GetNativeSdkVersion() = 0;
  virtual std::string GetEngineSdkVersion() = 0;

  // "<type>: <message>", the type demangled.
  static std::string ExceptionText(const std::exception& exception);
};

}  // namespace Velmora
