#pragma once
// Loads scenes by name: at once, at the end of the frame, or in the background with held activation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "core/WorldSystem.h"
#include "scene/LoadError.h"

namespace engine {

class World;
class GameObject;

/// A background scene load. Progress rises to 0.9 while activation is held, then 1 when done.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene;
  int stage = 0;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::vector<ObjectRef<GameObject>> held;  // refs: a World cleared meanwhile leaves nothing to release
};

class SceneManager : public WorldSystem {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;
  static SceneManager& Of(World& world);

  /// Replaces the current scene now; false (errors logged, old scene kept) when the file is bad.
  bool LoadSceneNow(const std::string& name);
  /// Replaces the current scene at the end of this frame.
  void LoadScene(const std::string& name);
  /// Loads the active scene again at the end of this frame.
  void ReloadActiveScene() { LoadScene(active_); }
  /// Starts a background load; the scene replaces the current one once activation is allowed.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return active_; }
  /// Called after every load with the scene's name; returns an id for RemoveSceneLoaded.
  int AddSceneLoaded(std::function<void(const std::string&)> listener);
  void RemoveSceneLoaded(int id);
  /// Problems of the last failed load.
  const std::vector<LoadError>& lastErrors() const { return lastErrors_; }

  void OnFrameEnd() override;

 private:
  void Activate(const std::string& name, std::vector<GameObject*> roots);
  void AdvanceAsync(AsyncOperation& op);
  World& world_;
  std::string active_;
  std::string queued_;
  bool hasQueued_ = false;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> loaded_;
  int nextId_ = 1;
  std::vector<LoadError> lastErrors_;
};

}  // namespace engine
