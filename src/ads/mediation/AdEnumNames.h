/*
 * One macro use per enumeration produces three specialisations: the table of name and value pairs,
 * the title used in messages, and the field codec for the scene loader. The templates search that
 * table from front to back, so naming, validity tests, value lists and parsing all follow the same
 * data. An enumerator missing from its table counts as no value at all: it has no name, fails the
 * test and is refused when read. The specialisations must be visible before code uses the codec or
 * the names of these types.
 */
#pragma once
// Names of the mediation's enumeration values, as the configuration file writes them and as the log lines
// name them, and how a configuration field of each enumeration is read (by name or by number).
#include <string>
#include <string_view>

#include "mediation/KorvaneAdsData.h"
#include "mediation/NetworkType.h"
#include "scene/FieldCodec.h"

namespace Korvane {

/// The enumeration's own name, for error messages.
template <class E>
struct AdEnumTitle;

/// The value's name; empty for a number that is no value of the enumeration.
template <class E>
std::string_view EnumName(E value) {
  // The view points at a string literal from the table, so it stays valid for the whole run. If
  // two names shared one value, the first in table order would be returned.
  for (auto& [name, v] : engine::EnumNames<E>::values)
    if (v == value) return name;
  return {};
}

/// True when the number is a value of the enumeration.
template <class E>
bool IsEnumValue(long long number) {
  // Both sides are compared as long long instead of casting the number down to the enumeration,
  // which with 32 bits could turn 4294967306 into 10 and accept it.
  for (auto& [name, v] : engine::EnumNames<E>::values)
    if (static_cast<long long>(v) == number) return true;
  return false;
}

/// "Admob = 10, Unity = 11, ..." for error messages.
template <class E>
std::string EnumValueList() {
  // The separator goes in front of each pair except the first, so a table with one pair gives no
  // comma at all. The order is that of the table, not of the numbers.
  std::string out;
  for (auto& [name, v] : engine::EnumNames<E>::values) {
    if (!out.empty()) out += ", ";
    out += std::string(name) + " = " + std::to_string(static_cast<long long>(v));
  }
  return out;
}

/// Reads a value by its name or its number; anything else is an error listing the values.
template <class E>
struct AdEnumCodec {
  // On a match out is set and nothing is reported. Otherwise out keeps what it held before the
  // call and only the recorded error shows that the field was refused, so callers must not judge
  // by the value alone.
  static void Read(const engine::Json& j, E& out, engine::LoadContext& ctx) {
    // Names must match exactly, so "admob" is not "Admob". A number must be a JSON integer: 10 can
    // match, while 10.0 and the text "10" cannot match by number.
    for (auto& [name, value] : engine::EnumNames<E>::values)
      if ((j.is_string() && j.get<std::string>() == name) ||
          (j.is_number_integer() && j.get<long long>() == static_cast<long long>(value))) {
        out = value;
        return;
      }
    // The dump keeps the quotes around text, so the message tells a refused "10" from a refused
    // 10.
    ctx.Error("unknown value " + j.dump() + " for " + AdEnumTitle<E>::name + " (" + EnumValueList<E>() + ")");
  }
};

}  // namespace Korvane

// Used at global scope, because a specialisation of an engine template cannot be declared inside
// namespace Korvane. The pairs come in as variadic arguments since braces do not protect commas in
// a macro call; __VA_ARGS__ puts the split pieces back together unchanged. At least one pair is
// needed, as the array takes its size from them.
#define KORVANE_AD_ENUM(E, TITLE, ...)                                                          \
  template <>                                                                                  \
  struct engine::EnumNames<E> {                                                                \
    static constexpr std::pair<const char*, E> values[] = {__VA_ARGS__};                       \
  };                                                                                           \
  template <>                                                                                  \
  struct Korvane::AdEnumTitle<E> {                                                             \
    static constexpr const char* name = TITLE;                                                 \
  };                                                                                           \
  template <>                                                                                  \
  struct engine::FieldCodec<E> : Korvane::AdEnumCodec<E> {};

// The strings are part of the configuration's format: changing one breaks files that use the name,
// while files that use the number still read. A new enumerator needs a pair here before a file can
// use it. The accepted set differs by ad kind: "KorvaneAds" is valid for an interstitial, but the
// same text for a rewarded video or a banner is an error, and a native ad accepts "Admob" alone.
KORVANE_AD_ENUM(Korvane::KorvaneAdsData::InterstitialAdType, "InterstitialAdType",
                {"Admob", Korvane::KorvaneAdsData::InterstitialAdType::Admob},
                {"Unity", Korvane::KorvaneAdsData::InterstitialAdType::Unity},
                {"AudienceNetwork", Korvane::KorvaneAdsData::InterstitialAdType::AudienceNetwork},
                {"KorvaneAds", Korvane::KorvaneAdsData::InterstitialAdType::KorvaneAds})
KORVANE_AD_ENUM(Korvane::KorvaneAdsData::RewardedAdType, "RewardedAdType",
                {"Admob", Korvane::KorvaneAdsData::RewardedAdType::Admob},
                {"Unity", Korvane::KorvaneAdsData::RewardedAdType::Unity},
                {"AudienceNetwork", Korvane::KorvaneAdsData::RewardedAdType::AudienceNetwork})
KORVANE_AD_ENUM(Korvane::KorvaneAdsData::BannerAdType, "BannerAdType",
                {"Admob", Korvane::KorvaneAdsData::BannerAdType::Admob},
                {"Unity", Korvane::KorvaneAdsData::BannerAdType::Unity},
                {"AudienceNetwork", Korvane::KorvaneAdsData::BannerAdType::AudienceNetwork})
KORVANE_AD_ENUM(Korvane::KorvaneAdsData::NativeAdType, "NativeAdType",
                {"Admob", Korvane::KorvaneAdsData::NativeAdType::Admob})
KORVANE_AD_ENUM(Korvane::Base::NetworkType::SceneName, "SceneName",
                {"MainMenu", Korvane::Base::NetworkType::SceneName::MainMenu},
                {"LevelSelection", Korvane::Base::NetworkType::SceneName::LevelSelection},
                {"PlayerSelection", Korvane::Base::NetworkType::SceneName::PlayerSelection},
                {"Gameplay", Korvane::Base::NetworkType::SceneName::Gameplay},
                {"Store", Korvane::Base::NetworkType::SceneName::Store},
                {"Paused", Korvane::Base::NetworkType::SceneName::Paused},
                {"LevelComplete", Korvane::Base::NetworkType::SceneName::LevelComplete},
                {"LevelFail", Korvane::Base::NetworkType::SceneName::LevelFail},
                {"MidScene1", Korvane::Base::NetworkType::SceneName::MidScene1},
                {"MidScene2", Korvane::Base::NetworkType::SceneName::MidScene2},
                {"MidScene3", Korvane::Base::NetworkType::SceneName::MidScene3})
KORVANE_AD_ENUM(Korvane::Base::NetworkType::Consent, "Consent",
                {"Granted", Korvane::Base::NetworkType::Consent::Granted},
                {"Revoked", Korvane::Base::NetworkType::Consent::Revoked},
                {"Default", Korvane::Base::NetworkType::Consent::Default})
KORVANE_AD_ENUM(Korvane::Base::NetworkType::BannerPosition, "BannerPosition",
                {"Top_Center", Korvane::Base::NetworkType::BannerPosition::Top_Center},
                {"Top_Right", Korvane::Base::NetworkType::BannerPosition::Top_Right},
                {"Top_Left", Korvane::Base::NetworkType::BannerPosition::Top_Left},
                {"Bottom_Center", Korvane::Base::NetworkType::BannerPosition::Bottom_Center},
                {"Bottom_Right", Korvane::Base::NetworkType::BannerPosition::Bottom_Right},
                {"Bottom_Left", Korvane::Base::NetworkType::BannerPosition::Bottom_Left})
KORVANE_AD_ENUM(Korvane::Base::NetworkType::BannerSize, "BannerSize",
                {"Banner", Korvane::Base::NetworkType::BannerSize::Banner},
                {"SmartBanner", Korvane::Base::NetworkType::BannerSize::SmartBanner})
KORVANE_AD_ENUM(Korvane::Base::NetworkType::Platforms, "Platforms",
                {"Google", Korvane::Base::NetworkType::Platforms::Google},
                {"Apple", Korvane::Base::NetworkType::Platforms::Apple})
KORVANE_AD_ENUM(Korvane::Base::NetworkType::LogLevel, "LogLevel",
                {"None", Korvane::Base::NetworkType::LogLevel::None},
                {"Full", Korvane::Base::NetworkType::LogLevel::Full})
KORVANE_AD_ENUM(Korvane::Base::NetworkType::InitializiationType, "InitializiationType",
                {"Auto", Korvane::Base::NetworkType::InitializiationType::Auto},
                {"OnDemad", Korvane::Base::NetworkType::InitializiationType::OnDemad})

#undef KORVANE_AD_ENUM
