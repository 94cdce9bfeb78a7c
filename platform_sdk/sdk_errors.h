// The errors the SDK raises (the provider's drain catches and logs them; the game goes on).
#pragma once

#include <stdexcept>

namespace Velmora {

// A platform event text that is not a valid event, or a payload that is not a valid state.
class EventParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An event id that the game does not handle.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Velmora
