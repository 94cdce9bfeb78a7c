/*
 * Turns the Java library's callback into a queued event: the proxy's handler checks the method
 * name and argument count, then passes the text on to the event queue.
 */
#include "platform_sdk/velmora_android_callback.h"

#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_json.h"
#include "platform_sdk/vm_log.h"

namespace Velmora {

JavaRef VelmoraAndroidCallback::Create(JavaBridge& bridge) {
  return bridge.CreateProxy(JAVA_INTERFACE_NAME, [](const std::string& method, const std::vector<JavaValue>& args) {
    if (method == "onVmEvent" && args.size() == 1) {
      onVmEvent(args[0].AsString());
    } else {
      Log::Warning(Str("VelmoraAndroidCallback: unexpected call ", method, " with ", args.size(), " arguments"));
    }
    // A default JavaValue goes back for matched and unexpected calls alike.
    return JavaValue();
  });
}

void VelmoraAndroidCallback::onVmEvent(std::string_view vmEvent) {
  VmLog::Log(Str("VelmoraAndroidCallback onVmEvent ", VelmoraJson::RedactAccessTokens(vmEvent)));
  VelmoraEventSenderImpl::AddVelmoraEvent(vmEvent);
}

}  // namespace Velmora
