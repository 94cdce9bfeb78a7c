// The interface every SDK implementation offers (the device's and the editor's).
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform_sdk/velmora_sdk.h"

namespace Velmora {

class SdkApi {
 public:
  struct AbInfo {
    std::string testId;
    std::string cellId;
    friend bool operator==(const AbInfo&, const AbInfo&) = default;
  };
  struct CrashReporterConfig {
    std::string projectId;                      // the crash service's project key: a secret, never logged
    std::string guid;                           // the platform's id, attached to every crash report
    std::optional<std::vector<AbInfo>> abList;  // the platform's A/B test cells; may be null
  };

  virtual ~SdkApi() = default;
  // The answer arrives later as a user-state-change event.
  virtual void CheckUserAuth() = 0;
  virtual void ShowVelmoraMenu(int32_t location) = 0;
  virtual void HideVelmoraMenu() = 0;
  virtual void SetLocale(const VelmoraSdk::Locale& locale) = 0;
  virtual void SetupCrashReporter() = 0;
  virtual CrashReporterConfig GetCrashReporterConfig() = 0;
  virtual void LogHandledException(const std::exception& exception) = 0;
  virtual void LeaveBreadcrumb(std::string_view message) = 0;
};

}  // namespace Velmora
