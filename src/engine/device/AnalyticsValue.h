#pragma once
// One analytics parameter value: text or a whole number, so a level index can be sent either way.
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class AnalyticsValue {
 public:
  AnalyticsValue() = default;
  AnalyticsValue(std::string text) : value_(std::move(text)) {}
  AnalyticsValue(std::string_view text) : value_(std::string(text)) {}
  AnalyticsValue(const char* text) : value_(std::string(text)) {}
  /// Any integer but bool; an unsigned value beyond the signed 64-bit range is kept as its text.
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  AnalyticsValue(I number) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
      if (number > uint64_t(std::numeric_limits<int64_t>::max())) {
        value_ = std::to_string(number);
        return;
      }
    }
    value_ = int64_t(number);
  }

  bool isNumber() const { return std::holds_alternative<int64_t>(value_); }
  /// The number; 0 for text.
  int64_t number() const { return isNumber() ? std::get<int64_t>(value_) : 0; }
  /// The text, or the number in decimal.
  std::string text() const { return isNumber() ? std::to_string(std::get<int64_t>(value_)) : std::get<std::string>(value_); }

  bool operator==(const AnalyticsValue&) const = default;

 private:
  std::variant<std::string, int64_t> value_;
};

}  // namespace engine
