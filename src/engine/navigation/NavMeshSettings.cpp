/*
 * Checks the numbers a navigation mesh is baked with and returns a message for the first one out
 * of range, or an empty string when all pass. Nothing is clamped or changed. The tests run in a
 * fixed order, since later ones rely on what earlier ones have established.
 */
#include "navigation/NavMeshSettings.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

std::string NavMeshSettings::Check() const {
  // NaN makes every comparison false and would slip through the range tests below, so finiteness
  // is settled first. tileSize is an int and needs no such test.
  for (float v : {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight, minRegionArea,
                  mergeRegionArea, maxEdgeLength, maxSimplificationError, detailSampleDistance, detailSampleMaxError})
    if (!Finite(v)) return "every value must be a finite number";
  if (agentRadius < 0) return fmt::format("agentRadius {} must be >= 0", agentRadius);
  if (agentHeight <= 0) return fmt::format("agentHeight {} must be > 0", agentHeight);
  if (agentMaxClimb < 0 || agentMaxClimb >= agentHeight)
    return fmt::format("agentMaxClimb {} must be >= 0 and below agentHeight {}", agentMaxClimb, agentHeight);
  if (agentMaxSlope < 0 || agentMaxSlope > 89) return fmt::format("agentMaxSlope {} must be 0 to 89", agentMaxSlope);
  if (cellSize < 0.05f || cellSize > 2) return fmt::format("cellSize {} must be 0.05 to 2", cellSize);
  // Must come before the headroom test, which divides by cellHeight. At height 2 and cell 0.8 that
  // test gets ceil(2.5) = 3 and passes; at cell 1 it gets 2 and fails.
  if (cellHeight < 0.05f || cellHeight > 2) return fmt::format("cellHeight {} must be 0.05 to 2", cellHeight);
  // Recast needs three voxels of headroom to tell floors from ceilings.
  if (std::ceil(agentHeight / cellHeight) < 3)
    return fmt::format("agentHeight {} must span at least 3 cells of {}", agentHeight, cellHeight);
  if (tileSize < 16 || tileSize > 1024) return fmt::format("tileSize {} must be 16 to 1024", tileSize);
  if (minRegionArea < 0) return fmt::format("minRegionArea {} must be >= 0", minRegionArea);
  if (mergeRegionArea < 0) return fmt::format("mergeRegionArea {} must be >= 0", mergeRegionArea);
  if (maxEdgeLength < 0) return fmt::format("maxEdgeLength {} must be >= 0", maxEdgeLength);
  if (maxSimplificationError < 0.1f || maxSimplificationError > 3)
    return fmt::format("maxSimplificationError {} must be 0.1 to 3", maxSimplificationError);
  // Zero is let through as a special value. With cellSize 0.25 the lowest other value is 0.225, so
  // 0.2 is refused.
  if (detailSampleDistance != 0 && detailSampleDistance < 0.9f * cellSize)
    return fmt::format("detailSampleDistance {} must be 0 or at least {}", detailSampleDistance, 0.9f * cellSize);
  if (detailSampleMaxError < 0) return fmt::format("detailSampleMaxError {} must be >= 0", detailSampleMaxError);
  return {};
}

}  // namespace engine
