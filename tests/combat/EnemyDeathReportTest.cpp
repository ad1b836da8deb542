// Each enemy's death as the level manager sees it: counted or not, with or without the slow motion,
// once, whatever killed it.
#include <gtest/gtest.h>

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
    bool slowMotion;
    const char* leaves;  // root name of what is left; empty for nothing
  };
  const Case cases[] = {
      {"Invisible", "Ghost", 50, 1, true, "Wreck"},
      {"Turrets", "Core", 100, 1, true, "Scrap"},
      {"Turrets", "Own", 30, 0, true, "Wreck"},
      {"Bombers", "Bomber", 30, 0, true, "Scrap"},
      {"Mines", "Mine", 20, 0, false, "Boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy);
    Open(c.scene);
    engine::ObjectRef<engine::GameObject> enemy = &At(c.enemy);
    for (int i = 0; i < 3; ++i) Hit(c.enemy, c.lethal);  // the later hits find it dead
    EXPECT_EQ(Manager().enemyCount, c.counted);
    EXPECT_EQ(engine::Time::timeScale() < 1, c.slowMotion);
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
