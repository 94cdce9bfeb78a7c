// A PreferenceStore that lives in memory only: for tests, and the last fallback when no save
// file can be written (values then last until the program exits).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/preference_store.h"

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}

 private:
  // std::less<> so that lookups by string_view need no temporary string.
  std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
};
