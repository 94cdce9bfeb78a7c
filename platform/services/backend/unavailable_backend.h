// The client in use while no backend is installed (or none could start): every request fails
// with ServiceUnavailable, answered like any other, so the game shows its Failed screens.
#pragma once

#include "platform/services/backend/answer_channel.h"
#include "platform/services/backend/backend_client_of.h"

class UnavailableBackend final : public BackendClientOf<UnavailableBackend> {
 public:
  UnavailableBackend() = default;
  ~UnavailableBackend() override { answers_.Close(); }
  UnavailableBackend(const UnavailableBackend&) = delete;
  UnavailableBackend& operator=(const UnavailableBackend&) = delete;

 private:
  friend BackendClientOf<UnavailableBackend>;
  template <class Request>
  void Submit(const Request&, Callback<typename Request::Result>, ErrorCallback onError) {
    Refuse(std::move(onError));
  }
  void Refuse(ErrorCallback onError) const;

  AnswerChannel answers_;
};
