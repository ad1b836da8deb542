#pragma once
// Small behaviours that use the device services the way the game's menus and levels do, a button
// stand-in that clicks on a chosen frame, and the helpers to run them from fixture scenes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/World.h"
#include "device/AndroidJavaClass.h"
#include "device/AndroidJavaObject.h"
#include "device/Device.h"
#include "scene/Event.h"
#include "scene/SceneLoader.h"
#include "scene/TypeRegistry.h"

namespace devicetest {

using namespace engine;

/// Runs its click list once, in the Update of frame ClickFrame (frames count from 1).
class Clicker : public Component {
 public:
  ActionList OnClick;
  int ClickFrame = 1;

 protected:
  void Update() override {
    if (world().clock().frameCount == ClickFrame) OnClick.Invoke();
  }
};

class LinkButton : public Component {
 public:
  std::string URL;
  bool OpenOnStart = false;
  void OpenLink(std::string url) { world().device().OpenURL(url); }

 protected:
  void Start() override {
    if (OpenOnStart) world().device().OpenURL(URL);
  }
};

/// The share action as the game writes it against the Android bridge.
class ShareAction : public Component {
 public:
  std::string Subject;
  std::string Message;
  std::string ChooserTitle;  // empty: start the send intent itself

  void Share() {
    AndroidJavaClass intentClass("android.content.Intent");
    AndroidJavaObject intent("android.content.Intent");
    intent.Call<AndroidJavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call<AndroidJavaObject>("setType", "text/plain");
    intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), Subject);
    intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), Message);
    AndroidJavaClass unity("com.unity3d.player.UnityPlayer");
    AndroidJavaObject activity = unity.GetStatic<AndroidJavaObject>("currentActivity");
    if (ChooserTitle.empty()) {
      activity.Call("startActivity", intent);
    } else {
      AndroidJavaObject chooser = intentClass.CallStatic<AndroidJavaObject>("createChooser", intent, ChooserTitle);
      activity.Call("startActivity", chooser);
    }
  }
};

class QuitButton : public Component {
 public:
  void Quit() { world().device().Quit(); }
};

class FrameCounter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

/// Sends the level events the game sends, with "gameplay" as a number or as text.
class LevelAnalytics : public Component {
 public:
  int Chapter = 0;
  int Level = 0;
  bool LevelAsText = false;

  void LevelStart() { Send("LevelStart"); }
  void LevelComplete() { Send("LevelComplete"); }
  void LevelFail() { Send("LevelFail"); }

 private:
  void Send(const char* what) {
    AnalyticsValue level = LevelAsText ? AnalyticsValue(std::to_string(Level)) : AnalyticsValue(Level);
    world().device().LogEvent("c" + std::to_string(Chapter) + "_" + what, {{"gameplay", level}});
  }
};

/// Notes what the device reports in each Update.
class DeviceWatcher : public Component {
 public:
  struct Seen {
    bool reachable;
    int width;
    int height;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;

 protected:
  void Update() override {
    Device& d = world().device();
    seen.push_back({d.internetReachability() != NetworkReachability::NotReachable, d.screen().width, d.screen().height});
  }
};

inline const TypeRegistry& ProbeTypes() {
  static const TypeRegistry registry = [] {
    TypeRegistry r;
    r.Register<Clicker>("Clicker").Field("OnClick", &Clicker::OnClick).Field("ClickFrame", &Clicker::ClickFrame);
    r.Register<LinkButton>("LinkButton")
        .Field("URL", &LinkButton::URL)
        .Field("OpenOnStart", &LinkButton::OpenOnStart)
        .Method("OpenLink", &LinkButton::OpenLink);
    r.Register<ShareAction>("ShareAction")
        .Field("Subject", &ShareAction::Subject)
        .Field("Message", &ShareAction::Message)
        .Field("ChooserTitle", &ShareAction::ChooserTitle)
        .Method("Share", &ShareAction::Share);
    r.Register<QuitButton>("QuitButton").Method("Quit", &QuitButton::Quit);
    r.Register<FrameCounter>("FrameCounter");
    r.Register<LevelAnalytics>("LevelAnalytics")
        .Field("Chapter", &LevelAnalytics::Chapter)
        .Field("Level", &LevelAnalytics::Level)
        .Field("LevelAsText", &LevelAnalytics::LevelAsText)
        .Method("LevelStart", &LevelAnalytics::LevelStart)
        .Method("LevelComplete", &LevelAnalytics::LevelComplete)
        .Method("LevelFail", &LevelAnalytics::LevelFail);
    r.Register<DeviceWatcher>("DeviceWatcher");
    return r;
  }();
  return registry;
}

inline std::string DataFile(const std::string& name) { return std::string(TREVANIX_TEST_DATA) + "/device/" + name; }

/// Builds the fixture scene tests/data/device/scenes/<name>.json into the World and wakes it.
inline ::testing::AssertionResult LoadFixture(World& world, const std::string& name) {
  BuildResult built = SceneLoader(world, ProbeTypes()).BuildSceneFile(DataFile("scenes/" + name + ".json"));
  if (!built.ok()) {
    std::string why;
    for (const LoadError& e : built.errors) why += e.ToString() + "\n";
    return ::testing::AssertionFailure() << why;
  }
  world.ReleaseHeld(built.roots);
  return ::testing::AssertionSuccess();
}

/// Runs n frames of exactly one fixed step each.
inline void Frames(World& world, int n) {
  for (int i = 0; i < n; ++i) world.Step(0.02);
}

/// Sets (or, with null, unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace devicetest
