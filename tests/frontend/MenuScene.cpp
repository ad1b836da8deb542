/*
 * Backdates the saved daily claim against the test clock and counts the one-shot sounds played on
 * the menu's second audio source.
 */
#include "MenuScene.h"

#include "level/SysStringCodec.h"
#include "presentation/AudioSource.h"

namespace frontendtest {

void MenuScene::MarkClaimed(std::chrono::seconds ago) {
  const auto when = std::chrono::floor<level::Ticks>(clock->NowUtc() - ago);
  saved().SetString("sysString", *level::SysStringCodec::Encode(when, clock->Zone()));
}

int MenuScene::Clicks() {
  auto sources = At("MainMenu").GetComponents<engine::AudioSource>();
  // With fewer than two sources the count is 0.
  return sources.size() < 2 ? 0 : sources[1]->oneShotCount();
}

}  // namespace frontendtest
