// Each enemy's death as the level manager sees it: counted or not, with or without the slow motion,
// once, whatever killed it.
#include <gtest/gtest.h>

#include "combat/CenteralizedEnemyController.h"
#include "combat/EnemyScene.h"
#include "combat/GunController.h"
#include "combat/InvisibleEnemyAI.h"
#include "combat/SuicideBomberAI.h"
#include "scene/AssetLibrary.h"

namespace combattest {
namespace {

using engine::Vector3;

class EnemyDeathReportTest : public EnemyScene {};

TEST_F(EnemyDeathReportTest, EachKindReportsItsDeathAsTheLevelCountsIt) {
  struct Case {
    const char* scene;
    const char* enemy;
    float lethal;
    int counted;
    float timeScale;  // right after the kill: 0.3 while the slow motion plays
    const char* leaves;  // root name of what is left; empty for nothing
    bool groupless = false;  // a controller with no turrets: its own slow motion is all there is
  };
  const Case cases[] = {
      {"Invisible", "Ghost", 50, 1, 0.3f, "Wreck"},
      {"Turrets", "Core", 100, 1, 0.3f, "Scrap"},
      {"Turrets", "Core", 100, 1, 0.3f, "Scrap", true},
      {"Turrets", "Own", 30, 0, 0.3f, "Wreck"},
      {"Bombers", "Bomber", 30, 0, 0.3f, "Scrap"},
      {"Mines", "Mine", 20, 0, 1, "Boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.enemy) + (c.groupless ? " without turrets" : ""));
    Open(c.scene);
    if (c.groupless) Get<combat::CenteralizedEnemyController>(c.enemy).Guns.clear();
    engine::ObjectRef<engine::GameObject> enemy = &At(c.enemy);
    for (int i = 0; i < 3; ++i) Hit(c.enemy, c.lethal);  // the later hits find it dead
    EXPECT_EQ(Manager().enemyCount, c.counted);
    EXPECT_FLOAT_EQ(float(engine::Time::timeScale()), c.timeScale);
    EXPECT_EQ(RootsNamed(c.leaves).size(), 1u);
    Frames(1);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(Manager().enemyCount, c.counted);
  }
}

TEST_F(EnemyDeathReportTest, ABombersBlastKillsAndTheVictimsReportOnce) {
  Open("Bombers");
  auto& library = engine::AssetLibrary::Of(w);
  // A turret of its own control and a second bomber beside the first.
  engine::GameObject* turret = engine::Instantiate(engine::Prefab(library.Template("Turret")), Pos("Bomber") + Vector3(3, 0, 0),
                                                   engine::math::Identity());
  ASSERT_NE(turret, nullptr);
  turret->GetComponent<combat::GunController>()->isCentrallyControlled = false;
  turret->GetComponent<combat::GunController>()->Health = 20;
  engine::ObjectRef<engine::GameObject> victim = turret, bomber = &At("Bomber");
  PlacePlayer(Pos("Bomber") + Vector3(0, 0, -3));
  ASSERT_TRUE(RunUntil([&] { return !bomber; }, 5));
  Frames(1);
  EXPECT_FALSE(victim) << "25 blast damage kills a 20 health turret";
  EXPECT_EQ(RootsNamed("Wreck").size(), 1u) << "one dead body";
  EXPECT_EQ(Manager().enemyCount, 0);
  EXPECT_LT(engine::Time::timeScale(), 1) << "the turret's death plays the slow motion";
}

}  // namespace
}  // namespace combattest
