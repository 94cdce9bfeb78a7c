/*
 * Copies a Java crash configuration object into a plain record through getter calls over the
 * bridge, one call per text field and two per A/B cell.
 */
#include "platform_sdk/velmora_java_converter.h"

#include "platform/core/log.h"

namespace Velmora {

SdkApi::CrashReporterConfig VelmoraJavaConverter::ToCrashReporterConfig(JavaBridge& bridge,
                                                                        const JavaRef& velmoraCrashConfig) {
  SdkApi::CrashReporterConfig config;
  // Done before the null check so that both return paths carry a list, not an absent optional.
  config.abList.emplace();
  if (!velmoraCrashConfig) {
    Log::Warning("VelmoraJavaConverter: the platform gave no crash reporter config");
    return config;
  }
  config.projectId = bridge.CallMethod(velmoraCrashConfig, "getProjectId").AsString();
  config.guid = bridge.CallMethod(velmoraCrashConfig, "getGuid").AsString();
  int32_t n = bridge.CallMethod(velmoraCrashConfig, "getAbTestCount").AsInt();
  // A count of zero or less skips the loop and leaves the list empty.
  for (int32_t i = 0; i < n; ++i) {
    SdkApi::AbInfo info;
    info.testId = bridge.CallMethod(velmoraCrashConfig, "getAbTestNumber", {JavaValue(i)}).AsString();
    info.cellId = bridge.CallMethod(velmoraCrashConfig, "getAbCellNumber", {JavaValue(i)}).AsString();
    config.abList->push_back(std::move(info));
  }
  return config;
}

}  // namespace Velmora
