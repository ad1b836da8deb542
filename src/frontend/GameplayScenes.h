#pragma once
// The gameplay scene of each chapter: chapter index 0 plays "GameplayChapter01", 1 "GameplayChapter02".
#include <array>
#include <string_view>

namespace frontend {

inline constexpr std::array<std::string_view, 2> kGameplayScenes = {"GameplayChapter01", "GameplayChapter02"};

/// The chapter's gameplay scene; empty for a chapter index that has none.
constexpr std::string_view GameplaySceneOf(int chapter) {
  return chapter >= 0 && chapter < int(kGameplayScenes.size()) ? kGameplayScenes[size_t(chapter)] : std::string_view();
}

}  // namespace frontend
