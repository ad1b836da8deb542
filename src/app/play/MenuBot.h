#pragma once
// The scripted player of the launch screen and the main menu: each frame it looks at what is shown and
// taps at most one control that a player could tap now (shown and interactable): the privacy notice's
// accept, the daily reward's day and confirm, the main menu's play, a chapter, the next open level of
// it (once all are completed, the furthest again), and the loading screen's continue. Asked to shop, it
// goes to the gun panel first and buys and selects the gun, as a player told of a stronger gun would. It prints one line each time the screen changes.
#include <functional>
#include <set>
#include <string>

namespace engine {
class World;
}

namespace app {

class MenuBot {
 public:
  using Print = std::function<void(const std::string& line)>;

  /// Ticks the chapter selection may show no chapter to tap before the bot gives up.
  static constexpr int kPatienceTicks = 1200;

  explicit MenuBot(Print print) : print_(std::move(print)) {}

  /// Looks at the menus after a frame and taps what a player would tap next.
  void Tick(engine::World& world);
  /// The screen seen by the last Tick ("launch", "main menu", "daily reward", ...); empty in a level.
  const std::string& screen() const { return screen_; }
  /// True when no chapter has an open level left to play: the bot has nothing to tap.
  bool stuck() const { return stuck_; }
  /// Asks the bot to go through the gun panel before the next level: buy the gun when the cash suffices,
  /// select it, and start from there.
  void Shop(int gun) { wantGun_ = gun; }
  /// The gun still to be bought or selected; -1 when none.
  int wantedGun() const { return wantGun_; }

 private:
  std::string Screen(engine::World& world) const;
  void Show(const std::string& screen);
  void ClaimReward(engine::World& world);
  void BuyGun(engine::World& world);
  void PickChapter(engine::World& world);
  void PickLevel(engine::World& world);
  /// The chapter whose level buttons are shown; -1 when none is.
  int ShownChapter(engine::World& world) const;

  Print print_;
  std::string screen_;
  std::set<int> exhausted_;  // chapters seen with no open level left to play
  bool stuck_ = false;
  int waited_ = 0;
  bool replay_ = false;
  int wantGun_ = -1;  // the gun to buy and select before the next level  // every open level was completed: replay the furthest one  // ticks in chapter selection without a chapter to tap
};

}  // namespace app
