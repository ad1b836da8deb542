// The daily reward: the due rule at the main menu's activation (23 hours exactly is not due, a second
// more is; a clock set back is not due; a damaged "sysString" counts as absent), the day buttons' looks
// for each "ClaimedDays", the write order of a claim (cash on the day button, time and day on confirm),
// and the seven-day cycle wrapping.
#include <optional>

#include "MenuScene.h"
#include "frontend/DailyRewardRule.h"
#include "level/SysStringCodec.h"

namespace frontendtest {
namespace {

using std::chrono::seconds;

// Walks the daily reward through the real menu scene: a test seeds the saved keys, loads the main
// menu, taps controls by path and reads the panels, texts and saved keys back. Seeding has to come
// before the load, because the decision to show the panel falls while the menu activates; the day
// buttons are laid out a little later, so tests that look at them step one frame first. The saved
// state, the clock and the log belong to the fixture and outlive a scene load, which lets a test
// load the menu again as a later visit.
class DailyRewardTest : public MenuScene {
 protected:
  std::string Day(int d) { return std::string(kDaily) + "/Day" + std::to_string(d); }
  // Encodes the clock as it stands at the call, so the text equals a stored claim time only while
  // the clock has not moved since that claim was written.
  std::string NowText() { return level::SysStringCodec::EncodeNow(*clock); }
};

struct DueCase {
  const char* name;
  // Counted back from the clock's present time; a negative value puts the claim in the future, so
  // -5 * 3600 is a claim the clock will reach in five hours.
  std::optional<seconds> claimedAgo;  // none: no claim recorded
  bool due;
};

class DueTest : public DailyRewardTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueTest, PanelShowsOnlyWhenDue) {
  const DueCase& c = GetParam();
  if (c.claimedAgo) MarkClaimed(*c.claimedAgo);
  // The fallback text makes a missing key comparable too: if opening the menu wrote a time where
  // none was stored, the comparison after the load would fail.
  const std::string before = saved().GetString("sysString", "(absent)");
  Load("MainMenu");
  EXPECT_EQ(Shown(kDaily), c.due);
  EXPECT_EQ(Shown(kMain), !c.due);
  EXPECT_EQ(Models(), "10");  // shown in every case
  EXPECT_EQ(saved().GetString("sysString", "(absent)"), before);
  // A missing claim is normal on a first visit and must stay silent, unlike a damaged one, which
  // costs a warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// The bound is 23 * 3600 = 82800 seconds and is exclusive: 82800 is refused, 82801 is due. The two
// set-back cases guard the sign. A claim 48 hours ahead gives -48 elapsed hours, and a rule that
// used the distance without its sign would see 48 > 23 and pay out.
INSTANTIATE_TEST_SUITE_P(
    Rule, DueTest,
    ::testing::Values(DueCase{"NeverClaimed", std::nullopt, true}, DueCase{"TwentyTwoHours", seconds(22 * 3600), false},
                      DueCase{"ExactlyTwentyThreeHours", seconds(23 * 3600), false},
                      DueCase{"TwentyThreeHoursAndASecond", seconds(23 * 3600 + 1), true},
                      DueCase{"ADayAndMore", seconds(30 * 86400), true},
                      DueCase{"JustNow", seconds(0), false},
                      DueCase{"ClockSetBack", seconds(-5 * 3600), false},
                      DueCase{"ClockSetBackADay", seconds(-48 * 3600), false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DailyRewardTest, ElapsedTimeIsTheRealTimeBetweenTheInstantsInAnotherZone) {
  MarkClaimed(seconds(23 * 3600 + 1));
  ASSERT_TRUE(clock->SetZone("Asia/Tokyo"));  // moved east after the claim
  const frontend::DailyRewardCheck check = frontend::CheckDailyReward(saved(), *clock);
  EXPECT_TRUE(check.claimRecorded);
  // 82801 seconds are 23 + 1/3600 hours, about 23.00028. Had the difference been taken between
  // local wall times, the move to another zone would shift it by whole hours, far beyond the
  // tolerance.
  EXPECT_NEAR(check.elapsedHours, 23.0 + 1.0 / 3600, 1e-9);
  EXPECT_TRUE(check.due);
}

struct GarbageCase {
  const char* name;
  // A function rather than a value, because the cases differ in the stored type as well: some
  // write a string, others an integer. The lambdas below capture nothing, so they convert to this
  // plain pointer.
  void (*store)(engine::SavedState&);
  const char* shown;  // the stored value as the warning gives it
};

class GarbageTest : public DailyRewardTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageTest, CountsAsNeverClaimedWithOneWarningAndIsNotRewritten) {
  GetParam().store(saved());
  const std::string before = saved().GetString("sysString", "(int)");
  Load("MainMenu");
  Frames(1);
  EXPECT_TRUE(Shown(kDaily));
  EXPECT_FALSE(Shown(kMain));
  const auto warnings = log.lines(engine::LogLevel::Warning);
  // Asserted rather than expected, since the next checks index the first warning and would read
  // past an empty list. The count also covers the frame after the load, so a repeated read must
  // not warn again.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"sysString\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().shown), std::string::npos) << warnings[0];
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(saved().GetString("sysString", "(int)"), before);

  // Only the next confirmed claim writes it, in the proper form.
  ASSERT_TRUE(Click(Day(0)));
  EXPECT_EQ(saved().GetString("sysString", "(int)"), before);
  ASSERT_TRUE(Click(std::string(kDaily) + "/Congratulations/Confirm"));
  EXPECT_EQ(saved().GetString("sysString", ""), NowText());
}

// Each text breaks the number format in its own way. " -8585000000000000000" would fit 64 bits but
// starts with a space, "-99999999999999999999" has twenty digits and does not fit, and "+1"
// carries a sign that is not accepted. An integer is refused for its type whatever its value, so
// -1 fares no better than 5. The expected fragments keep the quotes for strings and drop them for
// integers.
INSTANTIATE_TEST_SUITE_P(
    Stores, GarbageTest,
    ::testing::Values(
        GarbageCase{"Words", [](engine::SavedState& s) { s.SetString("sysString", "yesterday"); }, "\"yesterday\""},
        GarbageCase{"Empty", [](engine::SavedState& s) { s.SetString("sysString", ""); }, "= \"\""},
        GarbageCase{"Spaces", [](engine::SavedState& s) { s.SetString("sysString", " -8585000000000000000"); },
                    "\" -8585000000000000000\""},
        GarbageCase{"TooLong", [](engine::SavedState& s) { s.SetString("sysString", "-99999999999999999999"); },
                    "\"-99999999999999999999\""},
        GarbageCase{"PlusSign", [](engine::SavedState& s) { s.SetString("sysString", "+1"); }, "\"+1\""},
        GarbageCase{"AnInteger", [](engine::SavedState& s) { s.SetInt("sysString", 5); }, "the integer 5"},
        GarbageCase{"AnIntegerLikeAClaimTime", [](engine::SavedState& s) { s.SetInt("sysString", -1); },
                    "the integer -1"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct LayoutCase {
  const char* name;
  int stored;
  // The index of the one day that can be tapped, which is also the number of days shown as
  // claimed.
  int claimable;
  bool warns;
};

class LayoutTest : public DailyRewardTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, DaysBeforeAreClaimedTheNextIsClaimableLaterOnesAreNeither) {
  const LayoutCase& c = GetParam();
  saved().SetInt("ClaimedDays", c.stored);
  Load("MainMenu");
  Frames(1);  // the layout runs before the panel's first frame
  // With 3 stored, days 0 to 2 show as claimed, day 3 can be claimed and days 4 to 6 show neither
  // mark. With 9 stored the claimable day is 0, so no day shows as claimed.
  for (int d = 0; d < 7; ++d) {
    SCOPED_TRACE("day " + std::to_string(d));
    EXPECT_EQ(Shown(Day(d) + "/Claimed"), d < c.claimable);
    EXPECT_EQ(Shown(Day(d) + "/Claim"), d == c.claimable);
    EXPECT_EQ(Interactable(Day(d)), d == c.claimable);
  }
  const auto warnings = log.lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
  if (c.warns) {
    EXPECT_NE(warnings[0].find("\"ClaimedDays\""), std::string::npos) << warnings[0];
  }
  EXPECT_EQ(saved().GetInt("ClaimedDays", -100), c.stored);  // written only by the next claim
}

// Valid counts run from 0 to 6, because a finished cycle is stored as 0. Seven is therefore the
// first value out of range and falls back to day 0 with a warning, as 9 and -2 do.
INSTANTIATE_TEST_SUITE_P(Days, LayoutTest,
                         ::testing::Values(LayoutCase{"Fresh", 0, 0, false}, LayoutCase{"Three", 3, 3, false},
                                           LayoutCase{"Six", 6, 6, false}, LayoutCase{"Seven", 7, 0, true},
                                           LayoutCase{"Nine", 9, 0, true}, LayoutCase{"Negative", -2, 0, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct ClaimCase {
  const char* name;
  int stored;
  int amount;
  int written;
};

class ClaimTest : public DailyRewardTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, CashOnTheDayButtonTimeAndDayOnlyOnConfirm) {
  const ClaimCase& c = GetParam();
  saved().SetInt("ClaimedDays", c.stored);
  saved().SetInt("TotalCash", 50);
  Load("MainMenu");
  Frames(1);
  // Mirrors the fallback for a stored count outside 0 to 6, so the case with 9 taps day 0.
  const int day = c.stored >= 0 && c.stored < 7 ? c.stored : 0;
  const int clicks = Clicks();
  ASSERT_TRUE(Click(Day(day)));
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 50 + c.amount);
  EXPECT_TRUE(Shown(std::string(kDaily) + "/Congratulations"));
  EXPECT_TRUE(Interactable(Day(day)));  // covered by the congratulations, not switched off
  // With neither time nor day written yet, a run that ends here leaves the reward due and the same
  // day on offer.
  EXPECT_FALSE(saved().HasKey("sysString"));
  EXPECT_EQ(saved().GetInt("ClaimedDays", -100), c.stored);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(TextAt("Canvas/MainMenuPanel/Cash"), "50");  // refreshed on confirm

  // Separates the two taps in time. The stored claim must match the clock at the confirm tap, so a
  // time captured 90 seconds earlier on the day button would fail.
  clock->Advance(seconds(90));
  ASSERT_TRUE(Click(std::string(kDaily) + "/Congratulations/Confirm"));
  EXPECT_EQ(saved().GetString("sysString", ""), NowText());
  EXPECT_EQ(saved().GetInt("ClaimedDays", -100), c.written);
  EXPECT_FALSE(Shown(kDaily));
  EXPECT_TRUE(Shown(kMain));
  EXPECT_EQ(TextAt("Canvas/MainMenuPanel/Cash"), std::to_string(50 + c.amount));
  EXPECT_EQ(Clicks(), clicks + 2);
}

// The day written is (day + 1) % 7: day 4 stores 5 and day 6 wraps to 0. A stored 9 is paid as day
// 0, so it gives 100 and stores 1, not 10.
INSTANTIATE_TEST_SUITE_P(Claims, ClaimTest,
                         ::testing::Values(ClaimCase{"FirstDay", 0, 100, 1}, ClaimCase{"FifthDay", 4, 500, 5},
                                           ClaimCase{"LastDayWraps", 6, 1000, 0}, ClaimCase{"NineCountsAsZero", 9, 100, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DailyRewardTest, ClosingBeforeConfirmKeepsTheCashAndOffersTheSameDayAgain) {
  saved().SetInt("ClaimedDays", 2);
  Load("MainMenu");
  Frames(1);
  ASSERT_TRUE(Click(Day(2)));
  // The application closes here; the next run opens the menu again.
  Load("MainMenu");
  Frames(1);
  // No cash was seeded, so the 300 is day 2's amount, paid by the tap and kept without a confirm.
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 300);
  EXPECT_TRUE(Shown(kDaily));
  EXPECT_TRUE(Interactable(Day(2)));
  EXPECT_FALSE(Shown(std::string(kDaily) + "/Congratulations"));
}

TEST_F(DailyRewardTest, SevenDailyVisitsWalkTheCycleAndWrap) {
  const int amounts[7] = {100, 200, 300, 400, 500, 750, 1000};
  int cash = 0;
  // Eight visits cover days 0 to 6 and then day 0 again, so the expected total is 3250 for the
  // full cycle plus 100, or 3350.
  for (int visit = 0; visit < 8; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    Load("MainMenu");
    Frames(1);
    ASSERT_TRUE(Shown(kDaily));
    const int day = visit % 7;
    for (int d = 0; d < 7; ++d) EXPECT_EQ(Shown(Day(d) + "/Claimed"), d < day) << "day " << d;
    // On the first six days of the cycle this taps the next, still closed day; on day 6 the index
    // wraps to day 0, which is already claimed. Both must refuse the tap.
    EXPECT_FALSE(Click(Day((day + 1) % 7)));  // only the claimable day takes a tap
    ASSERT_TRUE(Click(Day(day)));
    cash += amounts[day];
    ASSERT_TRUE(Click(std::string(kDaily) + "/Congratulations/Confirm"));
    EXPECT_EQ(saved().GetInt("ClaimedDays", -1), (day + 1) % 7);
    // A second visit on the same day offers nothing.
    clock->Advance(seconds(22 * 3600));
    Load("MainMenu");
    EXPECT_FALSE(Shown(kDaily));
    // Together with the 22 hours above this makes 24 since the claim, past the 23-hour bound, so
    // the next round finds the reward due.
    clock->Advance(seconds(2 * 3600));
  }
  EXPECT_EQ(saved().GetInt("TotalCash", 0), cash);
}

}  // namespace
}  // namespace frontendtest
