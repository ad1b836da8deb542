// Links reach the opener program as exactly one argument, whatever they contain; headless, nothing
// is started; openers that fail are reported and every opener is reaped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "engine/device/DeviceProbes.h"
#include "engine/storage/TempFolder.h"
#include "support/StepUntil.h"

namespace devicetest {
namespace {

namespace fs = std::filesystem;
using engine::test::ReadBytes;
using engine::test::TempFolder;
using engine::test::WriteBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The fallback covers an unset PATH, since building a string from a null pointer is undefined.
std::string SearchPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

// An opener found through PATH by its bare name, as xdg-open is, that writes its argument vector.
class FakeOpener {
 public:
  // The temporary folder goes first in PATH so that the bare name resolves there, while the old
  // entries stay so that other programs are still found.
  FakeOpener() : path_("PATH", (folder_.path().string() + ":" + SearchPath()).c_str()) {
    // The copy must exist before its mode is changed, and it needs the execute bit to be started
    // as a program.
    fs::copy_file(DataFile("write_args.sh"), folder_ / "trevanix-test-opener");
    ::chmod((folder_ / "trevanix-test-opener").c_str(), 0755);
  }
  /// Opener settings: the program by name, then the file its arguments go to.
  std::vector<std::string> command() const { return {"trevanix-test-opener", output().string()}; }
  fs::path output() const { return folder_ / "args"; }
  // The output file doubles as proof of a start: a fresh folder has none until the script writes
  // it.
  bool ran() const { return fs::exists(output()); }
  /// The arguments it was given after the output file, split at their NUL ends.
  std::vector<std::string> arguments() const {
    std::string bytes = ReadBytes(output());
    std::vector<std::string> out;
    // Each NUL closes one argument, so an empty argument is kept: the bytes a, NUL, NUL give "a"
    // and "". Bytes after the last NUL are dropped.
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      out.push_back(bytes.substr(start, end - start));
    return out;
  }

 private:
  // Order matters: path_ is initialised from folder_, so folder_ must be declared first. On
  // destruction PATH is restored before the folder object goes.
  TempFolder folder_;
  ScopedEnv path_;
};

// Launch mode starts the opener whatever the display variables say, so tests using it do not
// depend on the host's desktop.
DeviceSettings Launching(std::vector<std::string> opener) {
  DeviceSettings s;
  s.linkMode = LinkMode::Launch;
  s.linkOpener = std::move(opener);
  return s;
}

TEST(LinkOpener, ALinkReachesTheOpenerAsOneArgument) {
  // Each link holds characters that a shell would split, expand or run. If one were run, "touch
  // pwned" would leave a file in the working directory, which is what the check for "pwned" looks
  // for.
  const std::string links[] = {
      "https://play.google.com/store/apps/details?id=com.trevanix.game",
      "https://trevanix.example/privacy policy.html",
      "https://trevanix.example/?q=\"quoted\"&r='single'",
      "https://trevanix.example/a;touch pwned;b",
      "https://trevanix.example/$(touch pwned)`touch pwned`$HOME",
      "https://trevanix.example/a|b&c>d<e\\f*?[x]",
      "https://trevanix.example/\xc3\xa9t\xc3\xa9\tline\nbreak",
  };
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    // Declared before the World so that the changed PATH and the folder outlive it.
    FakeOpener opener;
    World w;
    w.device().Configure(Launching(opener.command()));
    GameObject& button = w.CreateObject("MoreGames");
    LinkButton* b = button.AddComponent<LinkButton>();
    b->URL = link;
    b->OpenOnStart = true;
    // The first frame runs the button's Start, which opens the link, so URL and OpenOnStart must
    // be set before it.
    Frames(w, 1);
    // The opener is a separate process, so its output can be read reliably only after it has
    // ended.
    w.device().links().WaitForOpeners();

    ASSERT_TRUE(opener.ran());
    EXPECT_THAT(opener.arguments(), ElementsAre(link));
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_THAT(w.device().links().requests(), ElementsAre(LinkRequest{link, LinkOutcome::Launched}));
  }
}

TEST(LinkOpener, HeadlessRecordsTheMenusLinksAndStartsNothing) {
  FakeOpener opener;
  LogCapture log;
  World w;
  DeviceSettings s;  // headless is the default; the opener is set so a launch would show
  // Only the opener is set. Using Launching here would also switch the mode and defeat the test.
  s.linkOpener = opener.command();
  w.device().Configure(s);
  ASSERT_TRUE(LoadFixture(w, "Links"));

  const std::string moreGames = "https://play.google.com/store/apps/developer?id=Trevanix Games";
  const std::string privacy = "https://trevanix.example/privacy?q='a b';c=\"d\"";
  // The request list grows in click order: one link after the first frame, both after the fourth.
  Frames(w, 1);
  EXPECT_THAT(w.device().links().requests(), ElementsAre(LinkRequest{moreGames, LinkOutcome::Recorded}));
  Frames(w, 3);
  EXPECT_THAT(w.device().links().requests(),
              ElementsAre(LinkRequest{moreGames, LinkOutcome::Recorded}, LinkRequest{privacy, LinkOutcome::Recorded}));
  EXPECT_EQ(w.device().links().runningOpeners(), 0u);
  EXPECT_FALSE(opener.ran());
  // One info line per link, the link quoted so that any character in it stays on that line.
  for (const std::string& link : {moreGames, privacy}) {
    std::vector<std::string> info = log.lines(LogLevel::Info);
    // The debug format adds quotes and escapes, so the search text for the privacy link contains
    // c=\"d\" with its backslashes, as the log line must.
    EXPECT_EQ(std::count_if(info.begin(), info.end(),
                            [&](const std::string& l) { return l.find(fmt::format("{:?}", link)) != l.npos; }),
              1);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(LinkOpener, TheModeAndTheDisplayDecideWhetherToLaunch) {
  struct Case {
    LinkMode mode;
    const char* display;
    const char* wayland;
    LinkOutcome outcome;
  };
  // Under Auto either display variable is enough, and an empty one counts as unset. Record ignores
  // both, and Launch needs neither.
  const Case cases[] = {
      {LinkMode::Auto, nullptr, nullptr, LinkOutcome::Recorded},
      {LinkMode::Auto, "", "", LinkOutcome::Recorded},
      {LinkMode::Auto, ":0", nullptr, LinkOutcome::Launched},
      {LinkMode::Auto, nullptr, "wayland-0", LinkOutcome::Launched},
      {LinkMode::Record, ":0", "wayland-0", LinkOutcome::Recorded},
      {LinkMode::Launch, nullptr, nullptr, LinkOutcome::Launched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " DISPLAY " << (c.display ? c.display : "(unset)")
                                      << " WAYLAND_DISPLAY " << (c.wayland ? c.wayland : "(unset)"));
    // Both variables are set or cleared in every case, so the host's own session cannot change the
    // outcome.
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", c.wayland);
    FakeOpener opener;
    World w;
    DeviceSettings s = Launching(opener.command());
    // Replaces the Launch mode set by the helper but keeps its opener, so a wrong launch would
    // leave an output file.
    s.linkMode = c.mode;
    w.device().Configure(s);
    EXPECT_EQ(w.device().links().launches(), c.outcome == LinkOutcome::Launched);
    w.device().OpenURL("https://trevanix.example/");
    w.device().links().WaitForOpeners();
    EXPECT_THAT(w.device().links().requests(), ElementsAre(LinkRequest{"https://trevanix.example/", c.outcome}));
    EXPECT_EQ(opener.ran(), c.outcome == LinkOutcome::Launched);
  }
}

TEST(LinkOpener, LinksTheOpenerWouldMisreadAreRejected) {
  const std::string links[] = {"", "--version", "-x https://trevanix.example/", std::string("https://a\0b", 11)};
  for (const std::string& link : links) {
    SCOPED_TRACE(::testing::PrintToString(link));
    FakeOpener opener;
    LogCapture log;
    World w;
    w.device().Configure(Launching(opener.command()));
    w.device().OpenURL(link);
    // Waiting first gives the next check its weight: an opener started by mistake would have
    // written its file by now.
    w.device().links().WaitForOpeners();
    EXPECT_FALSE(opener.ran());
    EXPECT_THAT(w.device().links().requests(), ElementsAre(LinkRequest{link, LinkOutcome::Rejected}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
}

TEST(LinkOpener, AnOpenerThatCannotStartIsAWarningAndTheGameGoesOn) {
  struct Case {
    std::vector<std::string> opener;
    LinkOutcome outcome;
    const char* warning;
  };
  // One opener is a bare name searched for in PATH, the other an absolute path. Both must fail at
  // the start and be named in the warning.
  const Case cases[] = {
      {{"trevanix-no-such-opener"}, LinkOutcome::Failed, "trevanix-no-such-opener"},
      {{"/nonexistent/xdg-open"}, LinkOutcome::Failed, "/nonexistent/xdg-open"},
      {{}, LinkOutcome::Recorded, nullptr},  // no opener configured: nothing to start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener.empty() ? "(none)" : c.opener.front());
    LogCapture log;
    World w;
    w.device().Configure(Launching(c.opener));
    FrameCounter* counter = w.CreateObject("Menu").AddComponent<FrameCounter>();
    w.device().OpenURL("https://trevanix.example/");
    Frames(w, 2);
    EXPECT_THAT(w.device().links().requests(), ElementsAre(LinkRequest{"https://trevanix.example/", c.outcome}));
    // A failed start must leave no process behind to be counted or reaped.
    EXPECT_EQ(w.device().links().runningOpeners(), 0u);
    EXPECT_EQ(counter->updates, 2);
    if (c.warning) {
      // An assertion rather than an expectation, because the next line indexes the first warning.
      ASSERT_EQ(log.Count(LogLevel::Warning), 1);
      EXPECT_THAT(log.lines(LogLevel::Warning)[0], HasSubstr(c.warning));
    } else {
      EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
  }
}

TEST(LinkOpener, AnOpenerThatFailsIsReportedWhenItEnds) {
  struct Case {
    const char* script;
    const char* warning;  // null: none
  };
  // In the last script $$ is the shell's own process id, so the shell dies by a signal instead of
  // returning a status. The two endings are worded differently in the warning.
  const Case cases[] = {
      {"exit 0", nullptr},
      {"exit 3", "exited with status 3"},
      {"kill -9 $$", "ended by signal 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    LogCapture log;
    World w;
    // sh -c SCRIPT sh LINK: the link arrives as $1 and is never part of the script.
    w.device().Configure(Launching({"/bin/sh", "-c", c.script, "sh"}));
    w.device().OpenURL("https://trevanix.example/");
    // An opener counts as running until it is reaped, even if its process has already ended. No
    // frame has run yet, so the count must still be 1.
    ASSERT_EQ(w.device().links().runningOpeners(), 1u);
    w.device().links().WaitForOpeners();
    EXPECT_EQ(w.device().links().runningOpeners(), 0u);
    std::vector<std::string> warnings = log.lines(LogLevel::Warning);
    if (c.warning) {
      // With a single matcher, ElementsAre also demands exactly one warning. The two checks
      // together require that same line to give both the ending and the link.
      EXPECT_THAT(warnings, ElementsAre(HasSubstr(c.warning)));
      EXPECT_THAT(warnings, ElementsAre(HasSubstr("https://trevanix.example/")));
    } else {
      EXPECT_THAT(warnings, IsEmpty());
    }
  }
}

TEST(LinkOpener, FinishedOpenersAreReapedAtTheEndOfAFrame) {
  World w;
  w.device().Configure(Launching({"/bin/sh", "-c", "exit 0", "sh"}));
  w.device().OpenURL("https://trevanix.example/1");
  w.device().OpenURL("https://trevanix.example/2");
  ASSERT_EQ(w.device().links().runningOpeners(), 2u);
  // Frames go on while the openers run; each frame's end reaps the ones that are done.
  EXPECT_TRUE(testsupport::StepUntil([&] { return w.device().links().runningOpeners() == 0; },
                                     [&] {
                                       Frames(w, 1);
                                       std::this_thread::sleep_for(std::chrono::microseconds(500));
                                     },
                                     20000, "both openers to be reaped"));
}

// The state letter /proc gives a process ('Z' for a zombie); 0 once it is gone.
char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  const size_t name = line.rfind(')');  // the state follows the program's name in parentheses
  return name != std::string::npos && name + 2 < line.size() ? line[name + 2] : 0;
}

// A browser may stay in front of its launcher: the World's end leaves a running opener to a thread of
// its own, which reaps it once it ends, so no zombie is left behind.
TEST(LinkOpener, AnOpenerStillRunningAtTheWorldsEndIsReapedWhenItEnds) {
  TempFolder folder;
  const fs::path pidFile = folder / "pid";
  const fs::path go = folder / "go";
  // Writes its pid, then waits for the go file; it gives up after about 10 s so it never outlives the run.
  const std::string script = "echo $$ > '" + pidFile.string() + "'; i=0; while [ ! -e '" + go.string() +
                             "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done";
  pid_t pid = 0;
  {
    World w;
    w.device().Configure(Launching({"/bin/sh", "-c", script, "sh"}));
    w.device().OpenURL("https://trevanix.example/");
    ASSERT_EQ(w.device().links().runningOpeners(), 1u);
    auto started = [&] {
      const std::string text = ReadBytes(pidFile);
      if (text.empty() || text.back() != '\n') return false;
      pid = pid_t(std::stol(text));
      return true;
    };
    ASSERT_TRUE(testsupport::StepUntil(started,
                                       [&] {
                                         Frames(w, 1);
                                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                       },
                                       5000, "the opener to write its pid"));
  }
  const char state = ProcessState(pid);
  EXPECT_NE(state, 0) << "the World's end waited for the opener to end";
  EXPECT_NE(state, 'Z') << "the opener ended before it was told to";
  WriteBytes(go, "");
  EXPECT_TRUE(testsupport::StepUntil([&] { return ProcessState(pid) == 0; },
                                     [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, 5000,
                                     "the ended opener to be reaped"));
}

}  // namespace
}  // namespace devicetest
