// The analytics client: named events with ordered, typed parameters, recorded for the signed-in
// user's id. Events recorded before a user id is known are dropped (with a log line). Any
// thread. Implementations: OutboxAnalyticsClient (durable outbox, uploads to a collector) and
// MemoryAnalyticsClient (in memory, for tests and as the fallback).
#pragma once

#include <atomic>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct AnalyticsParam {
  using Value = std::variant<std::string, int32_t, float, bool>;

  AnalyticsParam(std::string paramName, std::string v) : name(std::move(paramName)), value(std::move(v)) {}
  AnalyticsParam(std::string paramName, const char* v) : name(std::move(paramName)), value(std::string(v)) {}
  AnalyticsParam(std::string paramName, int32_t v) : name(std::move(paramName)), value(v) {}
  AnalyticsParam(std::string paramName, float v) : name(std::move(paramName)), value(v) {}
  AnalyticsParam(std::string paramName, bool v) : name(std::move(paramName)), value(v) {}

  // "string", "int", "float" or "bool".
  const char* typeName() const;
  friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;

  std::string name;
  Value value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
  std::string userId;  // filled in when recorded

  // One outbox line / one element of an upload batch:
  // {"eventName":..,"userId":..,"eventTimestamp":..,"eventUUID":..,
  //  "parameters":[{"name":..,"type":"int","value":12},...]}
  nlohmann::ordered_json ToJson(std::string_view timestamp, std::string_view uuid) const;
  // Reads a line written by ToJson; false for anything else.
  static bool FromJson(const nlohmann::ordered_json& j, AnalyticsEvent& out);
};

class AnalyticsClient {
 public:
  enum class LoggingLevel { Debug, Info, Warning, Error, None };

  virtual ~AnalyticsClient() = default;

  // The client's own log lines below this level are not written (default: Warning).
  void SetLoggingLevel(LoggingLevel level) { level_.store(level); }
  LoggingLevel loggingLevel() const { return level_.load(); }

  // (Re)starts recording for this user id. An empty id stops recording (later events are
  // dropped) but keeps what is already recorded and its uploads going.
  virtual void Start(std::string_view userId) = 0;
  // Records the event for the current user id; false, with a log line, when there is none.
  virtual bool RecordEvent(std::string_view name, std::vector<AnalyticsParam> params) = 0;
  virtual std::string userId() const = 0;

  // The client in use; the program installs its outbox client, tests a memory one. Until then a
  // memory client holds the events. nullptr restores it.
  static AnalyticsClient& Current();
  static void Install(AnalyticsClient* client);

 protected:
  // Writes a log line when `level` is at or above the logging level.
  void Write(LoggingLevel level, std::string_view line) const;

 private:
  std::atomic<LoggingLevel> level_{LoggingLevel::Warning};
};
