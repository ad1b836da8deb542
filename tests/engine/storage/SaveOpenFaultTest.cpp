// Opening a save that a fault keeps out of reach: the stored progress is never replaced by defaults,
// the file is never moved aside for it, and a file the session cannot read is never written.
#include <sys/stat.h>

#include <memory>
#include <optional>

#include "engine/storage/SaveFileTest.h"

namespace engine::test {
namespace {

struct Fault {
  fs::path file;     // the save the game opens
  fs::path folder;   // its folder
  std::string before;  // the file's bytes, which a fault that changes them sets again
  std::string skip;    // set by impose when the fault cannot be made here
};

// Imposes a fault on a save that holds progress; the returned guard lifts it when reset.
using Impose = std::function<std::shared_ptr<void>(Fault&)>;

// A process that holds SQLite's exclusive lock on the file (locking_mode=EXCLUSIVE keeps readers out
// too) until it is told to let go, or for `holdMs` when that is positive.
std::shared_ptr<void> HoldSqliteLock(const fs::path& file, int holdMs) {
  auto child = std::make_shared<Child>([file, holdMs](int up, int down) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const bool locked = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM saved_state",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!locked) ::_exit(3);
    [[maybe_unused]] ssize_t n = ::write(up, "r", 1);
    if (holdMs > 0) {
      ::usleep(useconds_t(holdMs) * 1000);
    } else {
      AwaitParent(down);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  if (!child->WaitReady()) ADD_FAILURE() << "the locking process could not lock " << file;
  return std::shared_ptr<void>(child.get(), [child](void*) {
    child->Tell();
    child->Wait();
  });
}

std::shared_ptr<void> Lift(std::function<void()> undo) {
  return std::shared_ptr<void>(nullptr, [undo = std::move(undo)](void*) { undo(); });
}

struct OpenFaultCase {
  const char* name;
  bool onTmpfs;             // the save lives on a small tmpfs of its own
  Impose impose;
  Status during;            // after a write made while the fault lasts
  const char* reason;       // part of the one error line; nullptr when nothing is logged
  bool readsProgress;       // the game plays on the stored values
  Status after;             // after a write made once the fault is lifted
};

const std::vector<OpenFaultCase> kOpenFaults = {
    {"locked by another program, released within the wait", false,
     [](Fault& f) { return HoldSqliteLock(f.file, 150); }, Status::Saving, nullptr, true, Status::Saving},
    {"locked by another program past the wait", false, [](Fault& f) { return HoldSqliteLock(f.file, 0); },
     Status::Diverted, "locked", false, Status::Diverted},
    {"read-only folder", false,
     [](Fault& f) -> std::shared_ptr<void> {
       ::chmod(f.folder.c_str(), 0555);
       auto user = std::make_shared<AsUser>();
       if (!user->active()) f.skip = "cannot change the effective user";
       return Lift([user, folder = f.folder]() mutable {
         user.reset();
         ::chmod(folder.c_str(), 0755);
       });
     },
     Status::Failing, "can be read but not written", true, Status::Saving},
    {"another user's file, mode 0600", false,
     [](Fault& f) -> std::shared_ptr<void> {
       if (::chown(f.file.c_str(), 12345, 12345) != 0) f.skip = "cannot give the file to another user";
       ::chmod(f.file.c_str(), 0600);
       ::chmod(f.folder.c_str(), 0777);
       auto user = std::make_shared<AsUser>();
       if (!user->active()) f.skip = "cannot change the effective user";
       return Lift([user]() mutable { user.reset(); });
     },
     Status::Diverted, "Permission denied", false, Status::Diverted},
    {"read-only mount", true,
     [](Fault& f) -> std::shared_ptr<void> {
       if (::mount(nullptr, f.folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
         f.skip = "cannot remount read-only";
       return Lift([folder = f.folder] { ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT, nullptr); });
     },
     Status::Failing, "can be read but not written", true, Status::Saving},
    {"full disk", true,
     [](Fault& f) -> std::shared_ptr<void> {
       const fs::path filler = f.folder / "filler";
       FillDisk(filler);
       return Lift([filler] { fs::remove(filler); });
     },
     Status::Failing, "", true, Status::Saving},
    {"a save of a newer format", false,
     [](Fault& f) -> std::shared_ptr<void> {
       RawDb(f.file).Exec("PRAGMA user_version = 2");
       f.before = ReadBytes(f.file);
       return nullptr;
     },
     Status::Diverted, "newer format, version 2", false, Status::Diverted},
    {"another game on the same file", false,
     [](Fault& f) -> std::shared_ptr<void> {
       auto game = std::make_shared<Child>([file = f.file](int up, int down) {
         ManualClock clock{std::chrono::system_clock::time_point{}};
         SqliteSavedState first(file, clock);
         [[maybe_unused]] ssize_t n = ::write(up, "r", 1);
         AwaitParent(down);
       });
       if (!game->WaitReady()) ADD_FAILURE() << "the first game did not start";
       return std::shared_ptr<void>(game.get(), [game](void*) {
         game->Tell();
         game->Wait();
       });
     },
     Status::InUse, "in use by another Trevanix game", false, Status::InUse},
};

TEST_F(SqliteStore, FaultsAtOpenNeverReplaceStoredProgress) {
  for (size_t i = 0; i < kOpenFaults.size(); ++i) {
    const OpenFaultCase& c = kOpenFaults[i];
    SCOPED_TRACE(c.name);
    Fault f;
    f.folder = folder_ / ("case" + std::to_string(i));
    std::optional<TmpfsMount> mount;
    if (c.onTmpfs) {
      mount.emplace(f.folder, "256k");
      if (!mount->mounted()) {
        std::printf("skipped \"%s\": cannot mount a tmpfs here\n", c.name);
        continue;
      }
    }
    fs::create_directories(f.folder);
    f.file = f.folder / "save.db";
    MakeProgress(f.file, clock_);
    f.before = ReadBytes(f.file);
    const fs::path unsaved = f.file.string() + ".unsaved-20261223T021500Z";
    log_.Clear();

    {
      std::shared_ptr<void> fault = c.impose(f);
      if (!f.skip.empty()) {
        std::printf("skipped \"%s\": %s\n", c.name, f.skip.c_str());
        continue;
      }
      SqliteSavedState store(f.file, clock_, quick_);
      EXPECT_EQ(store.GetInt("TotalCash"), c.readsProgress ? 34500 : 0);
      EXPECT_EQ(store.GetInt("LevelsUnlocked0", 1), c.readsProgress ? 6 : 1);
      store.SetInt("Grenades", 3);
      EXPECT_EQ(store.status(), c.during);
      const auto errors = log_.lines(LogLevel::Error);
      ASSERT_EQ(errors.size(), c.reason ? 1u : 0u) << ::testing::PrintToString(errors);
      if (c.reason) {
        EXPECT_NE(errors[0].find(f.file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
      }
      if (c.during == Status::Diverted) {
        EXPECT_NE(errors[0].find(unsaved.string()), std::string::npos) << errors[0];
      }
      if (c.during == Status::Failing) {
        EXPECT_EQ(ReadBytes(f.file), f.before) << "written while out of reach";
      }

      fault.reset();
      store.SetInt("HealthKits", 2);
      EXPECT_EQ(store.status(), c.after);
      if (c.during == Status::Failing) {
        EXPECT_EQ(log_.Count("works again"), 1);
        EXPECT_TRUE(store.UnsavedKeys().empty());
      }
      if (c.after == Status::InUse) {
        EXPECT_EQ(store.UnsavedKeys(), (std::vector<std::string>{"Grenades", "HealthKits"}));
      }
    }
    EXPECT_FALSE(fs::exists(f.file.string() + ".damaged-20261223T021500Z")) << "a fault is no damage";
    if (c.after != Status::Saving) {
      EXPECT_EQ(ReadBytes(f.file), f.before) << "a file the session could not read was written";
    }
    if (c.after == Status::Diverted) {
      SqliteSavedState diverted(unsaved, clock_);
      EXPECT_EQ(diverted.GetInt("Grenades"), 3);
      EXPECT_EQ(diverted.GetInt("HealthKits"), 2);
    } else {
      EXPECT_FALSE(fs::exists(unsaved));
    }

    log_.Clear();
    // A newer game's save stays out of this game's reach, so there is nothing to read back.
    if (c.reason && std::string_view(c.reason).find("newer") != std::string_view::npos) continue;
    SqliteSavedState reopened(f.file, clock_);
    EXPECT_EQ(reopened.GetInt("TotalCash"), 34500);
    EXPECT_EQ(reopened.GetInt("LevelsUnlocked0", 1), 6);
    EXPECT_EQ(reopened.GetString("sysString", ""), "-8584291871842775808");
    const bool written = c.after == Status::Saving;
    EXPECT_EQ(reopened.GetInt("Grenades"), written ? 3 : 0);
    EXPECT_EQ(reopened.GetInt("HealthKits"), written ? 2 : 0);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  }
}

// A second store in the same process is a second game too: the lock is per open file.
TEST_F(SqliteStore, SecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
  auto first = std::make_unique<SqliteSavedState>(file_, clock_, quick_);
  first->SetInt("TotalCash", 10);
  {
    SqliteSavedState second(file_, clock_, quick_);
    EXPECT_EQ(second.status(), Status::InUse);
    EXPECT_FALSE(second.HasKey("TotalCash"));
    second.SetInt("TotalCash", 99);
  }
  first->SetInt("Grenades", 1);
  EXPECT_EQ(first->status(), Status::Saving);
  first.reset();
  SqliteSavedState later(file_, clock_, quick_);
  EXPECT_EQ(later.status(), Status::Saving);
  EXPECT_EQ(later.GetInt("TotalCash"), 10);
  EXPECT_EQ(later.GetInt("Grenades"), 1);
}

// A folder that cannot be created or written at open holds no progress: the store retries and
// writes the session once it can.
TEST_F(SqliteStore, FileThatCannotBeCreatedAtOpenIsRetriedOnEveryWrite) {
  const fs::path folder = folder_ / "saves";
  WriteBytes(folder, "not a folder");
  std::optional<SqliteSavedState> game(std::in_place, folder / "save.db", clock_);
  SqliteSavedState& store = *game;
  EXPECT_EQ(store.status(), Status::Failing);
  store.SetInt("TotalCash", 5);
  store.SetInt("Chapter", 1);
  EXPECT_EQ(store.GetInt("TotalCash"), 5);
  EXPECT_EQ(store.UnsavedKeys(), (std::vector<std::string>{"Chapter", "TotalCash"}));
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);

  fs::remove(folder);
  EXPECT_TRUE(store.Retry());
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_EQ(log_.Count("works again"), 1);
  game.reset();
  SqliteSavedState reopened(folder / "save.db", clock_);
  EXPECT_EQ(reopened.GetInt("TotalCash"), 5);
  EXPECT_EQ(reopened.GetInt("Chapter"), 1);
}

}  // namespace
}  // namespace engine::test
