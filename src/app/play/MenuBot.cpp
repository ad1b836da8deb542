/*
 * Each Tick names the current screen from the active scene and the panels that are active, then
 * hands over to the step for that screen. A tap that does not land is simply tried again on a
 * later tick, so the steps need no timers of their own apart from the patience count in chapter
 * selection. What must outlast a tick is kept in a few members: the wanted gun, the chapters
 * already used up, and whether the bot is replaying. Those decide which control is tapped when
 * several would take it.
 */
#include "app/play/MenuBot.h"

#include <fmt/format.h>

#include "core/GameObject.h"
#include "core/World.h"
#include "level/SavedKeys.h"
#include "scene/SceneManager.h"
#include "ui/Button.h"
#include "ui/UiInput.h"

namespace app {

namespace {

// Where the menus keep their controls (assets/scenes/Launch.json and MainMenu.json).
constexpr const char* kAccept = "Canvas/PrivacyPolicy/Accept";
constexpr const char* kDailyReward = "Canvas/DailyRewardPanel";
constexpr const char* kConfirm = "Canvas/DailyRewardPanel/Congratulations/Confirm";
constexpr const char* kLoading = "Canvas/Loading/Image";
constexpr const char* kContinue = "Canvas/Loading/Image/Continue";
constexpr const char* kLevels = "Canvas/EpisodeSelectionPanel";
constexpr const char* kLevelsBack = "Canvas/EpisodeSelectionPanel/Back";
constexpr const char* kChapters = "Canvas/ChapterSelectionPanel";
constexpr const char* kMain = "Canvas/MainMenuPanel";
constexpr const char* kPlay = "Canvas/MainMenuPanel/Play";
constexpr const char* kGunsButton = "Canvas/MainMenuPanel/Guns";
constexpr const char* kGuns = "Canvas/GunsSelectionPanel";
constexpr const char* kGunBuy = "Canvas/GunsSelectionPanel/Buy";
constexpr const char* kGunSure = "Canvas/GunsSelectionPanel/AreYouSure/Yes";
constexpr const char* kGunShort = "Canvas/GunsSelectionPanel/NotEnough";
constexpr const char* kGunShortOk = "Canvas/GunsSelectionPanel/NotEnough/OK";
constexpr const char* kGunStart = "Canvas/GunsSelectionPanel/Start";
// Days are numbered from 0 in the control paths and from 1 in the printed lines, so Day6 prints as
// day 7.
constexpr int kDays = 7;
constexpr int kChapterCount = 2;

bool Shown(engine::World& world, const std::string& path) {
  engine::GameObject* go = world.FindByPath(path);
  return go && go->activeInHierarchy();
}

// Tells whether a control would take a tap without tapping it, which PickLevel needs to look over
// all levels before it chooses one.
bool Clickable(engine::World& world, const std::string& path) {
  engine::GameObject* go = world.FindByPath(path);
  if (!go || !go->activeInHierarchy()) return false;
  engine::Button* b = go->GetComponent<engine::Button>();
  return b && b->AcceptsInput();
}

}  // namespace

// An empty result stands for any scene other than the two menu scenes, and "menu" for a main menu
// with none of the known panels up; Tick does nothing for either.
std::string MenuBot::Screen(engine::World& world) const {
  const std::string scene = engine::SceneManager::Of(world).activeSceneName();
  if (scene == "Launch") return "launch";
  if (scene != "MainMenu") return {};
  // Overlays first: each covers the panels under it.
  if (Shown(world, kLoading)) return "loading";
  if (Shown(world, kDailyReward)) return "daily reward";
  if (Shown(world, kGuns)) return "gun selection";
  if (Shown(world, kLevels)) return "level selection";
  if (Shown(world, kChapters)) return "chapter selection";
  if (Shown(world, kMain)) return "main menu";
  return "menu";
}

void MenuBot::Show(const std::string& screen) {
  if (screen == screen_) return;
  // An empty name is stored too, though not printed, so coming back to the same screen after a
  // level prints it again.
  screen_ = screen;
  if (!screen.empty()) print_("screen: " + screen);
}

void MenuBot::Tick(engine::World& world) {
  Show(Screen(world));
  if (screen_ == "launch") {
    // Click reports whether the tap landed, so a line is printed only for a tap that did.
    if (engine::UiInput::Click(world, kAccept)) print_("tap: accept the privacy notice");
  } else if (screen_ == "loading") {
    if (engine::UiInput::Click(world, kContinue)) print_("tap: continue");
  } else if (screen_ == "daily reward") {
    ClaimReward(world);
  } else if (screen_ == "level selection") {
    PickLevel(world);
  } else if (screen_ == "chapter selection") {
    PickChapter(world);
  } else if (screen_ == "gun selection") {
    BuyGun(world);
  } else if (screen_ == "main menu") {
    // A wanted gun diverts the bot to the gun panel; once BuyGun clears the wish, play is the
    // control tapped here again.
    if (wantGun_ >= 0) {
      if (engine::UiInput::Click(world, kGunsButton)) print_("tap: guns");
    } else if (engine::UiInput::Click(world, kPlay)) {
      print_("tap: play");
    }
  }
}

// Works backwards from the last step: confirm if it can be tapped, wait if it is only visible, and
// otherwise try the days in turn until one takes the tap.
void MenuBot::ClaimReward(engine::World& world) {
  if (engine::UiInput::Click(world, kConfirm)) {
    // The cash is read after the tap, so a reward paid at once by the confirm control is already
    // in the figure.
    print_(fmt::format("tap: confirm the daily reward (cash {})", world.savedState().GetInt(level::keys::TotalCash, 0)));
    return;
  }
  if (Shown(world, kConfirm)) return;  // waiting for the confirm control to take taps
  for (int day = 0; day < kDays; ++day) {
    const std::string path = fmt::format("{}/Day{}", kDailyReward, day);
    if (engine::UiInput::Click(world, path)) {
      print_(fmt::format("tap: daily reward day {}", day + 1));
      return;
    }
  }
}

// Takes one step of the purchase per tick and works out which from the panels and the saved state.
// For a gun not yet owned the steps are showing it, buy, yes, and then the check that it is owned
// and selected; the tick after that taps start. The pop-ups are looked at before the panel's own
// controls because they need an answer first.
void MenuBot::BuyGun(engine::World& world) {
  engine::SavedState& saved = world.savedState();
  // Read before any tap, so the line for "yes" shows the cash held before the purchase.
  const int cash = saved.GetInt(level::keys::TotalCash, 0);
  if (wantGun_ < 0) {
    if (engine::UiInput::Click(world, kGunStart)) print_("tap: start");
    return;
  }
  if (Shown(world, kGunShort)) {
    print_(fmt::format("not enough cash ({}) for gun {}: playing on without it", cash, wantGun_));
    engine::UiInput::Click(world, kGunShortOk);
    // Dropping the wish makes the next visit tap start instead of trying to buy again.
    wantGun_ = -1;
    return;
  }
  if (engine::UiInput::Click(world, kGunSure)) {
    print_(fmt::format("tap: yes, buy gun {} (cash {})", wantGun_, cash));
    return;
  }
  const bool owned = saved.GetInt(level::GunUnlockedKey(wantGun_), 0) == 1;
  // Owning the gun is not enough: until it is also the selected one, the step below taps its item.
  if (owned && saved.GetInt(level::keys::SelectedGun, 0) == wantGun_) {
    print_(fmt::format("gun {} owned and selected (cash {})", wantGun_, cash));
    wantGun_ = -1;
    return;
  }
  if (!owned && engine::UiInput::Click(world, kGunBuy)) {
    print_(fmt::format("tap: buy gun {}", wantGun_));
    return;
  }
  // Showing the gun selects it when owned, and shows its price and buy control when not.
  if (engine::UiInput::Click(world, fmt::format("{}/Items/Item{}", kGuns, wantGun_)))
    print_(fmt::format("tap: gun {}", wantGun_));
}

int MenuBot::ShownChapter(engine::World& world) const {
  for (int c = 0; c < kChapterCount; ++c)
    if (Shown(world, fmt::format("{}/Chapter{}", kLevels, c))) return c;
  return -1;
}

// Taps the first open level without stars, or in a replay the last open one. With levels 0 to 2
// open and stars on 0 and 1, both ways end at level 2; with stars on all three, only a replay taps
// one.
void MenuBot::PickLevel(engine::World& world) {
  const int chapter = ShownChapter(world);
  if (chapter < 0) return;
  engine::SavedState& saved = world.savedState();
  std::string lastOpen;
  for (int level = 0;; ++level) {
    const std::string path = fmt::format("{}/Chapter{}/Level{}", kLevels, chapter, level);
    // The first missing button ends the search, so level buttons must be numbered from 0 without
    // gaps.
    if (!world.FindByPath(path)) break;
    if (!Clickable(world, path)) continue;
    // Overwritten by each open level, so after the loop it holds the highest one.
    lastOpen = path;
    // The next open level: open and not yet completed (when replaying, the furthest open one).
    if (replay_ || saved.GetInt(level::StarsKey(level, chapter), 0) > 0) continue;
    if (engine::UiInput::Click(world, path)) print_(fmt::format("tap: chapter {} level {}", chapter, level));
    return;
  }
  // Everything open is done: a player replays the furthest level for its reward.
  if (replay_ && !lastOpen.empty() && engine::UiInput::Click(world, lastOpen)) {
    // Cuts the path down to its end, such as "Chapter0/Level2".
    print_(fmt::format("tap: {} again", lastOpen.substr(lastOpen.find("Chapter"))));
    return;
  }
  // Nothing left to play in this chapter: back to the chapters for the next open one.
  exhausted_.insert(chapter);
  // PickChapter skips the chapter noted above, so going back does not lead straight in again.
  if (engine::UiInput::Click(world, kLevelsBack)) print_(fmt::format("chapter {} has no open level left: back", chapter));
}

// Tries the chapters in ascending order, leaving out those in exhausted_, and counts the ticks on
// which none took a tap.
void MenuBot::PickChapter(engine::World& world) {
  for (int c = 0; c < kChapterCount; ++c) {
    if (exhausted_.count(c)) continue;
    if (engine::UiInput::Click(world, fmt::format("{}/Chapter{}", kChapters, c))) {
      print_(fmt::format("tap: chapter {}", c));
      waited_ = 0;
      return;
    }
  }
  // The buttons take taps once their count-up ends; a locked chapter never does.
  if (++waited_ <= kPatienceTicks) return;
  // Reached after more than 1200 ticks without a tap, which is 20 s at 60 ticks a second. The
  // switch to replaying happens at most once, as replay_ is never cleared; a second long wait ends
  // in stuck_.
  if (!replay_ && !exhausted_.empty()) {
    // Every open chapter is done: replay, starting with the furthest open chapter.
    replay_ = true;
    // The set is ordered, so its last element is the highest chapter.
    int furthest = *exhausted_.rbegin();
    exhausted_.clear();
    // Marking the lower chapters as used up steers the bot to the furthest: if it was 1, the set
    // becomes {0} and only chapter 1 is tried.
    for (int c = 0; c < furthest; ++c) exhausted_.insert(c);
    waited_ = 0;
    print_("every open level is completed: replaying");
    return;
  }
  stuck_ = true;
}

}  // namespace app
