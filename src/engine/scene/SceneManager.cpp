/*
 * Swaps the World's scene by name, either at once or from OnFrameEnd. Both routes check the name,
 * build the file through SceneLoader into held objects, and replace the old scene in Activate only
 * when the build has no errors. Background loads move one stage per frame and wait at stage 3
 * until activation is allowed; a plain queued load runs after them. A failed load keeps the
 * current scene and fills lastErrors_.
 */
#include "scene/SceneManager.h"

#include "core/Log.h"
#include "core/World.h"
#include "scene/AssetLibrary.h"
#include "scene/SceneLoader.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

// Held builds of unfinished loads are the World's: it discards them when it ends.
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Of(World& world) { return world.System<SceneManager>(); }

void SceneManager::Activate(const std::string& name, std::vector<GameObject*> roots) {
  world_.RemoveSceneObjects();
  // Set before the release, so code that runs while the objects are released already reads the new
  // scene's name.
  active_ = name;
  world_.ReleaseHeld(roots);
  // Iterates over a copy, since a listener may add or remove listeners; one removed during this
  // round is still called.
  auto listeners = loaded_;
  for (auto& [id, f] : listeners) f(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!AssetLibrary::SafeName(name)) {
    lastErrors_ = {{name, "", "", "not a scene name"}};
    LogErrors(lastErrors_);
    return false;
  }
  SceneLoader loader(world_);
  BuildResult r = loader.BuildSceneFile(AssetLibrary::Of(world_).ScenePath(name));
  if (!r.ok()) {
    lastErrors_ = r.errors;
    Log::Errorf("Scene '{}' not loaded:", name);
    LogErrors(r.errors);
    return false;
  }
  lastErrors_.clear();
  Activate(name, std::move(r.roots));
  return true;
}

void SceneManager::LoadScene(const std::string& name) {
  queued_ = name;
  hasQueued_ = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene = name;
  async_.push_back(op);
  return op;
}

int SceneManager::AddSceneLoaded(std::function<void(const std::string&)> listener) {
  loaded_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(loaded_, [&](auto& p) { return p.first == id; });
}

void SceneManager::AdvanceAsync(AsyncOperation& op) {
  // The work is spread over frames so the progress rises as a player would see it.
  switch (op.stage) {
    case 0:
      op.progress_ = 0.1f;
      op.stage = 1;
      break;
    case 1: {
      // The name is checked before any file is read: it must not lead out of the asset folder.
      BuildResult r;
      if (!AssetLibrary::SafeName(op.scene)) {
        r.errors = {{op.scene, "", "", "not a scene name"}};
      } else {
        SceneLoader loader(world_);
        r = loader.BuildSceneFile(AssetLibrary::Of(world_).ScenePath(op.scene));
      }
      if (!r.ok()) {
        lastErrors_ = r.errors;
        Log::Errorf("Scene '{}' not loaded:", op.scene);
        LogErrors(r.errors);
        op.failed_ = true;
        op.done_ = true;
        return;
      }
      op.held.assign(r.roots.begin(), r.roots.end());
      op.progress_ = 0.5f;
      op.stage = 2;
      break;
    }
    case 2:
      op.progress_ = 0.9f;
      op.stage = 3;
      break;
    default:
      break;
  }
}

void SceneManager::OnFrameEnd() {
  for (size_t i = 0; i < async_.size(); ++i) {
    // Indexing and holding a shared_ptr copy keep this loop valid when a listener run by Activate
    // starts another background load and async_ reallocates.
    auto op = async_[i];
    if (op->done_) continue;
    if (op->stage < 3) AdvanceAsync(*op);
    if (op->stage == 3 && op->allowSceneActivation && !op->done_) {
      std::vector<GameObject*> roots;
      for (auto& r : op->held)
        if (GameObject* go = r.get()) roots.push_back(go);
      op->held.clear();
      op->progress_ = 1.0f;
      op->done_ = true;
      // Cleared before Activate, so a LoadScene call made by a listener survives and runs below.
      hasQueued_ = false;  // the newer load wins over a plain one asked in the same frame
      Activate(op->scene, std::move(roots));
    }
  }
  std::erase_if(async_, [](auto& op) { return op->done_; });
  if (hasQueued_) {
    hasQueued_ = false;
    // Copied, because a listener may call LoadScene during this load and overwrite queued_; that
    // request then waits for the next frame end.
    std::string name = queued_;
    LoadSceneNow(name);
  }
}

}  // namespace engine
