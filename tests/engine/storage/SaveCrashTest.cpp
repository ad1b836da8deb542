// A game killed at any moment: every write it was told had been saved reads back, and a batch of
// writes is in the file whole or not at all.
#include <fmt/format.h>

#include <cstdint>

#include "engine/storage/SaveFileTest.h"

namespace engine::test {
namespace {

bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= size_t(n);
  }
  return true;
}

constexpr int kBatchSize = 4;

// Operation i: every third one is a batch of four keys written together, the others one key each,
// alternately an integer and a string.
bool IsBatch(std::int32_t i) { return i % 3 == 2; }
std::string Key(std::int32_t i) { return "Key" + std::to_string(i); }
std::string BatchKey(std::int32_t i, int k) { return fmt::format("Batch{}_{}", i, k); }

void Operate(SqliteSavedState& store, std::int32_t i) {
  if (IsBatch(i)) {
    SavedStateBatch batch(store);
    for (int k = 0; k < kBatchSize; ++k) store.SetInt(BatchKey(i, k), i);
  } else if (i % 2 == 0) {
    store.SetInt(Key(i), i * 3);
  } else {
    store.SetString(Key(i), std::to_string(i));
  }
}

// How many of operation i's keys are in the store, and whether each holds its value.
int Present(const SqliteSavedState& store, std::int32_t i) {
  if (!IsBatch(i)) {
    if (!store.HasKey(Key(i))) return 0;
    const bool right = i % 2 == 0 ? store.GetInt(Key(i), -1) == i * 3 : store.GetString(Key(i), "") == std::to_string(i);
    EXPECT_TRUE(right) << "operation " << i;
    return 1;
  }
  int present = 0;
  for (int k = 0; k < kBatchSize; ++k) {
    if (!store.HasKey(BatchKey(i, k))) continue;
    ++present;
    EXPECT_EQ(store.GetInt(BatchKey(i, k), -1), i) << BatchKey(i, k);
  }
  return present;
}

TEST_F(SqliteStore, EveryAcknowledgedWriteSurvivesKill9AndBatchesAreWholeOrAbsent) {
  // The kill lands wherever the child is when the parent has read that many acknowledgements: the
  // child runs on meanwhile, inside a write, a batch or between them.
  for (const int killAfter : {1, 2, 3, 8, 40, 150}) {
    SCOPED_TRACE(fmt::format("killed after {} acknowledged operations", killAfter));
    const fs::path file = folder_ / fmt::format("kill{}", killAfter) / "save.db";
    fs::create_directories(file.parent_path());
    constexpr std::int32_t kOperations = 1'000'000;  // far more than can finish before the kill
    Child child([&](int up, int) {
      SqliteSavedState store(file, clock_);
      for (std::int32_t i = 0; i < kOperations; ++i) {
        Operate(store, i);
        // Acknowledged only once the write returned.
        if (::write(up, &i, sizeof i) != sizeof i) ::_exit(2);
      }
    });
    int acknowledged = 0;
    for (std::int32_t i = 0; ReadAll(child.fromChild(), &i, sizeof i);) {
      ASSERT_EQ(i, acknowledged);
      if (++acknowledged == killAfter) break;
    }
    const int status = child.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    ASSERT_EQ(acknowledged, killAfter);

    log_.Clear();
    SqliteSavedState store(file, clock_);
    EXPECT_EQ(store.status(), Status::Saving);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    for (std::int32_t i = 0; i < acknowledged; ++i)
      ASSERT_EQ(Present(store, i), IsBatch(i) ? kBatchSize : 1) << "operation " << i << " of " << acknowledged;
    // Operations after the last acknowledged one may have landed, each one whole.
    for (std::int32_t i = acknowledged; i < acknowledged + 200; ++i) {
      const int present = Present(store, i);
      EXPECT_TRUE(present == 0 || present == (IsBatch(i) ? kBatchSize : 1)) << "operation " << i << ": " << present;
    }
  }
}

}  // namespace
}  // namespace engine::test
