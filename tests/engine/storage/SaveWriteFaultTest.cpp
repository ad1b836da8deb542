// Writes that cannot reach the file: kept in memory, reported once per run of failures, retried, and
// written whole once the file can be written again; a batch lands whole or waits whole.
#include <optional>

#include "engine/storage/SaveFileTest.h"

namespace engine::test {
namespace {

// The tests cut a store off from its save file with a size cap, a full tmpfs, a folder swapped for
// a plain file or a deletion, then compare what the store reports with what the file holds. The
// file is read through a separate raw connection or by a second store on the same path. Before a
// second store opens, the first is destroyed, which is why it sits in an optional. Batch tests
// lean on scope ends, because that is where a batch writes.
TEST_F(SqliteStore, FullDiskKeepsValuesInMemoryAndTheNextWriteRetriesThem) {
  std::optional<SqliteSavedState> game(std::in_place, file_, clock_);
  SqliteSavedState& store = *game;
  store.SetInt("TotalCash", 10);
  {
    // The cap lies 8 KiB above the database and its log together, so the 1 MiB string below, 128
    // times that headroom, cannot fit.
    FileSizeLimit full(fs::file_size(file_) + fs::file_size(file_.string() + "-wal") + 8192);
    store.SetString("Big", std::string(1 << 20, 'x'));
    EXPECT_EQ(store.status(), Status::Failing);
    store.SetInt("TotalCash", 20);
    store.SetInt("Grenades", 3);
    EXPECT_EQ(store.GetInt("TotalCash"), 20);
    EXPECT_EQ(store.GetString("Big", "").size(), size_t(1 << 20));
    // Keys come back sorted, not in the order set. TotalCash is listed although its 10 was saved,
    // because the newer 20 was not.
    EXPECT_EQ(store.UnsavedKeys(), (std::vector<std::string>{"Big", "Grenades", "TotalCash"}));
    EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "one error for the whole run of failures";
    EXPECT_EQ(log_.Count("works again"), 0);
    full.Lift();
    // Setting an unrelated key is what sends the three waiting values out; nothing here calls
    // Retry.
    store.SetInt("Music", 0);
  }
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_TRUE(store.UnsavedKeys().empty());
  EXPECT_FALSE(fs::exists(movedName_)) << "a full disk is no damage";
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_EQ(log_.Count("works again"), 1);

  game.reset();
  SqliteSavedState reopened(file_, clock_);
  EXPECT_EQ(reopened.GetInt("TotalCash"), 20);
  EXPECT_EQ(reopened.GetInt("Grenades"), 3);
  EXPECT_EQ(reopened.GetInt("Music", 1), 0);
  EXPECT_EQ(reopened.GetString("Big", "").size(), size_t(1 << 20));
}

// On a real file system that fills up, the write-ahead log gives its space back after a failure,
// so saving works again as soon as room is made.
TEST_F(SqliteStore, FullFileSystemFreesTheLogAfterAFailureAndSavesOnceThereIsRoom) {
  const fs::path folder = folder_ / "disk";
  TmpfsMount disk(folder, "512k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  const fs::path file = folder / "save.db";
  std::optional<SqliteSavedState> store(std::in_place, file, clock_);
  store->SetInt("TotalCash", 34500);
  FillDisk(folder / "filler");
  store->SetString("Big", std::string(64 << 10, 'x'));
  EXPECT_EQ(store->status(), Status::Failing);
  std::error_code ec;
  // The error-code overload keeps a missing log from throwing; ec is then set, which counts as
  // space given back.
  const auto log = fs::file_size(Plus(file, "-wal"), ec);
  EXPECT_TRUE(ec || log < 4096u) << "the log kept " << log << " bytes the failed write took";

  // Room for the values, not for a log that kept growing.
  fs::resize_file(folder / "filler", fs::file_size(folder / "filler") - (160 << 10));
  store->SetInt("Grenades", 2);
  EXPECT_EQ(store->status(), Status::Saving);
  EXPECT_EQ(log_.Count("works again"), 1);
  // emplace destroys the old store before it builds the new one, so the two never hold the file
  // together.
  store.emplace(file, clock_);
  EXPECT_EQ(store->GetInt("TotalCash"), 34500);
  EXPECT_EQ(store->GetInt("Grenades"), 2);
  EXPECT_EQ(store->GetString("Big", "").size(), size_t(64 << 10));
}

TEST_F(SqliteStore, BatchThatCannotBeWrittenWaitsWholeAndLandsWhole) {
  SqliteSavedState store(file_, clock_);
  store.SetInt("TotalCash", 100);
  {
    FileSizeLimit full(fs::file_size(file_) + fs::file_size(file_.string() + "-wal") + 4096);
    // Declared after the cap and so destroyed before it: the batch's closing write runs while the
    // cap still holds. In the other order it would go through.
    SavedStateBatch batch(store);
    store.SetInt("TotalCash", 1100);
    store.SetString("Filler", std::string(256 << 10, 'f'));
    store.SetInt("LevelsUnlocked0", 2);
    EXPECT_EQ(RawDb(file_).Text("SELECT count(*) FROM saved_state"), "1") << "a batch writes nothing before its end";
  }
  EXPECT_EQ(store.status(), Status::Failing);
  EXPECT_EQ(RawDb(file_).Text("SELECT value FROM saved_state WHERE key = 'TotalCash'"), "100");
  // Had LevelsUnlocked0 landed without the large Filler, the count here would be 2.
  EXPECT_EQ(RawDb(file_).Text("SELECT count(*) FROM saved_state"), "1");
  EXPECT_TRUE(store.Retry());
  EXPECT_EQ(RawDb(file_).Text("SELECT value FROM saved_state WHERE key = 'TotalCash'"), "1100");
  EXPECT_EQ(RawDb(file_).Text("SELECT value FROM saved_state WHERE key = 'LevelsUnlocked0'"), "2");
}

TEST_F(SqliteStore, NestedBatchesWriteAtTheOutermostEnd) {
  SqliteSavedState store(file_, clock_);
  {
    SavedStateBatch outer(store);
    store.SetInt("A", 1);
    {
      SavedStateBatch inner(store);
      store.SetInt("B", 2);
    }
    // The inner batch has ended, yet B still waits beside A, because the outer one is open.
    EXPECT_EQ(store.UnsavedKeys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(RawDb(file_).Text("SELECT count(*) FROM saved_state"), "0");
  }
  EXPECT_TRUE(store.UnsavedKeys().empty());
  EXPECT_EQ(RawDb(file_).Text("SELECT count(*) FROM saved_state"), "2");
}

TEST_F(SqliteStore, FolderReplacedUnderTheStoreFailsOncePerRunAndRecoversEveryValue) {
  const fs::path folder = folder_ / "saves";
  const fs::path file = folder / "save.db";
  std::optional<SqliteSavedState> game(std::in_place, file, clock_);
  SqliteSavedState& store = *game;
  store.SetInt("TotalCash", 100);
  store.SetString("sysString", "-9");

  // A plain file under the folder's name means no path below it can be opened or created.
  auto blockFolder = [&] {
    fs::remove_all(folder);
    WriteBytes(folder, "not a folder");
  };
  blockFolder();
  // On Unix a removed file stays writable through handles already open, so a write could seem to
  // succeed and be lost. The store must notice that its path is gone.
  store.SetInt("TotalCash", 150);
  store.SetInt("LevelsUnlocked0", 2);
  EXPECT_EQ(store.status(), Status::Failing);
  EXPECT_EQ(store.GetInt("TotalCash"), 150);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);

  // Nothing is left under that name now, so the store has to create both folder and file itself.
  fs::remove(folder);
  store.SetInt("Sound", 0);
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_EQ(log_.Count("works again"), 1);

  blockFolder();
  store.SetInt("TotalCash", 175);
  store.SetInt("TotalCash", 180);
  EXPECT_EQ(log_.Count(LogLevel::Error), 2) << "a new run of failures reports again";
  fs::remove(folder);
  store.SetInt("Music", 0);
  EXPECT_EQ(log_.Count("works again"), 2);

  // The file written after recovery holds the whole session, also what was saved before the loss.
  game.reset();
  SqliteSavedState reopened(file, clock_);
  EXPECT_EQ(reopened.GetInt("TotalCash"), 180);
  // Set once, before the first loss, this value can come back only from what the store kept in
  // memory.
  EXPECT_EQ(reopened.GetString("sysString", ""), "-9");
  EXPECT_EQ(reopened.GetInt("LevelsUnlocked0"), 2);
  EXPECT_EQ(reopened.GetInt("Sound", 1), 0);
  EXPECT_EQ(reopened.GetInt("Music", 1), 0);
}

TEST_F(SqliteStore, RemovedFileIsWrittenAgainWhole) {
  std::optional<SqliteSavedState> game(std::in_place, file_, clock_);
  SqliteSavedState& store = *game;
  store.SetInt("TotalCash", 100);
  store.SetInt("ChapterUnlocked", 2);
  fs::remove(file_);
  fs::remove(file_.string() + "-wal");
  fs::remove(file_.string() + "-shm");
  // The folder is still usable, so this one write brings the file back with a warning and no
  // error. ChapterUnlocked is not set again; reading 2 below, not the default 1, shows that the
  // rewrite covers more than the key just set.
  store.SetInt("TotalCash", 120);
  EXPECT_EQ(store.status(), Status::Saving);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);

  game.reset();
  SqliteSavedState reopened(file_, clock_);
  EXPECT_EQ(reopened.GetInt("TotalCash"), 120);
  EXPECT_EQ(reopened.GetInt("ChapterUnlocked", 1), 2);
}

}  // namespace
}  // namespace engine::test
