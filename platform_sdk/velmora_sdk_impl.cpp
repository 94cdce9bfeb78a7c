/*
 * Sends errors and breadcrumbs to the process's CrashReporter and copies each to the SDK log.
 * SetupCrashReporter draws the configuration and version strings from the derived class, so that
 * class must be able to answer them by then.
 */
#include "platform_sdk/velmora_sdk_impl.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/services/sdk/crash_reporter.h"
#include "platform_sdk/vm_log.h"

namespace Velmora {

namespace {
// typeid on the reference gives the thrown object's own type, for example "std::runtime_error"
// rather than "std::exception". The demangler allocates its result with malloc, so it is copied
// into a string and then freed. If demangling fails, the mangled name is returned.
std::string TypeName(const std::exception& exception) {
  const char* mangled = typeid(exception).name();
  int status = 0;
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : mangled;
  std::free(name);
  return out;
}
}  // namespace

std::string VelmoraSdkImpl::ExceptionText(const std::exception& exception) {
  return TypeName(exception) + ": " + exception.what();
}

void VelmoraSdkImpl::LogHandledException(const std::exception& exception) {
  CrashReporter::instance().Notify(TypeName(exception), exception.what(), CrashReporter::CurrentStack());
  VmLog::Log("CrashReporter LogHandledException: " + ExceptionText(exception));
}

void VelmoraSdkImpl::LeaveBreadcrumb(std::string_view message) {
  CrashReporter::instance().LeaveBreadcrumb(message);
  VmLog::Log(Str("CrashReporter LeaveBreadcrumb:", message));
}

void VelmoraSdkImpl::SetupCrashReporter() {
  VmLog::Log("SetupCrashReporter");
  CrashReporterConfig config = GetCrashReporterConfig();
  VmLog::Log("crashReporterConfig.guid " + config.guid);
  CrashReporter& reporter = CrashReporter::instance();
  if (reporter.Start(config.projectId, 100)) VmLog::Log("crash reporter started");
  std::string nativeSdkVersion = GetNativeSdkVersion();
  std::string engineSdkVersion = GetEngineSdkVersion();
  VmLog::Log("nativeSdkVersion " + nativeSdkVersion);
  VmLog::Log("engineSdkVersion " + engineSdkVersion);
  // The strings are captured by value because the callback runs after this function has returned;
  // the versions are therefore the ones read at set-up.
  reporter.AddOnBeforeReport([guid = config.guid, nativeSdkVersion, engineSdkVersion](CrashReporter::Report& report) {
    VmLog::Log("crash reporter BeforeNotify");
    report.metadata["User"]["guid"] = guid;
    report.metadata["Velmora"]["engineSdkVersion"] = engineSdkVersion;
    report.metadata["Velmora"]["nativeSdkVersion"] = nativeSdkVersion;
    return true;
  });
}

}  // namespace Velmora
