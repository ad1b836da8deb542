// When the sky is more than the horizon's colour: a zenith of its own, stars, or the sun's disc or glow
// within the view; otherwise it is cleared flat, exactly as the horizon's colour.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/Sky.h"

using namespace app;
using engine::Vector3;

namespace {

TEST(Sky, ShowsMoreThanTheHorizonOnlyWhenSomethingIsThereToSee) {
  struct Case {
    const char* what;
    Vector3 light;       // the direction it shines along
    float cameraPitch;   // degrees down
    engine::Color zenith;
    float stars;
    bool more;
  };
  const engine::Color horizon{0.46f, 0.6f, 0.75f, 1};
  const Case cases[] = {
      {"a flat sky with the sun overhead", {0, -1, 0}, 0, horizon, 0, false},
      {"the sun overhead, the camera looking up at it", {0, -1, 0}, -70, horizon, 0, true},
      {"a zenith of its own", {0, -1, 0}, 0, {0.2f, 0.3f, 0.6f, 1}, 0, true},
      {"stars", {0, -1, 0}, 0, horizon, 0.4f, true},
      {"a low sun ahead", glm::normalize(Vector3(0, -0.2f, -1)), 0, horizon, 0, true},
      {"a low sun behind", glm::normalize(Vector3(0, -0.2f, 1)), 0, horizon, 0, false},
      {"a sun set below the horizon ahead", glm::normalize(Vector3(0, 0.3f, -1)), 0, horizon, 0, false},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.hasCamera = true;
    list.view = ViewMatrix({0, 2, 0}, engine::math::Euler(c.cameraPitch, 0, 0));
    list.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    list.lightDirection = c.light;
    list.clearColor = horizon;
    list.zenithColor = c.zenith;
    list.stars = c.stars;
    EXPECT_EQ(Sky::ShowsMoreThanHorizon(list), c.more) << c.what;
  }
  DrawList none;
  none.zenithColor = {0, 0, 0, 1};
  EXPECT_FALSE(Sky::ShowsMoreThanHorizon(none)) << "no camera, no sky";
}

}  // namespace
