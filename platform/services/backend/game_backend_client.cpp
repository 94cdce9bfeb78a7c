/*
 * Keeps one process-wide pointer to a client it does not own, and falls back to a function-local
 * client, built on first use, while that pointer is null.
 */
#include "platform/services/backend/game_backend_client.h"

#include "platform/services/backend/unavailable_backend.h"

namespace {
GameBackendClient* installed = nullptr;

GameBackendClient& Unavailable() {
  static UnavailableBackend unavailable;
  return unavailable;
}
}  // namespace

GameBackendClient& GameBackendClient::Current() { return installed ? *installed : Unavailable(); }

void GameBackendClient::Install(GameBackendClient* client) { installed = client; }
