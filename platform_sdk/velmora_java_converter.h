// Reads the platform's Java objects into the SDK's records.
#pragma once

#include "platform/services/sdk/java_bridge.h"
#include "platform_sdk/sdk_api.h"

namespace Velmora {

class VelmoraJavaConverter {
 public:
  // From the Java crash-reporter config object: project id, guid and the A/B cells in index
  // order (an empty list, never null, when there are none). A null object gives empty values
  // and an empty list, with a warning.
  static SdkApi::CrashReporterConfig ToCrashReporterConfig(JavaBridge& bridge, const JavaRef& velmoraCrashConfig);
};

}  // namespace Velmora
