/*
 * Turns a loading status into its fixed text; a value outside the enum reads as "Loading".
 */
#include "leaderboards/loading_status.h"

const char* LoadingStatusName(LoadingStatus status) {
  switch (status) {
    case LoadingStatus::Loading:
      return "Loading";
    case LoadingStatus::Failed:
      return "Failed";
    case LoadingStatus::Loaded:
      return "Loaded";
  }
  return "Loading";
}
