// A value or the BackendError that stopped it: what the embedded backend's layers hand up.
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "platform/services/backend/backend_records.h"

template <class T>
class Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}
  Outcome(BackendError error) : error_(std::move(error)) {}

  bool ok() const { return value_.has_value(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  const BackendError& error() const { return error_; }

 private:
  std::optional<T> value_;
  BackendError error_;
};

// The outcome of an operation that gives nothing back.
using Status = Outcome<std::monostate>;
inline Status Done() { return Status(std::monostate{}); }
