#pragma once
// How a shown ad ended.
namespace UnityEngine::Advertisements {

enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace UnityEngine::Advertisements
