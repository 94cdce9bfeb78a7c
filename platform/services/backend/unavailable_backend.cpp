/*
 * Posts one fixed error through the answer channel, so onError never runs inside the refused call.
 */
#include "platform/services/backend/unavailable_backend.h"

void UnavailableBackend::Refuse(ErrorCallback onError) const {
  answers_.Fail(std::move(onError), {BackendError::Code::ServiceUnavailable, "no game backend is available"});
}
