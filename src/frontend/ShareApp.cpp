/*
 * Builds an Android send intent through the Java bridge and hands it to the running activity. The
 * steps depend on each other: the intent must carry its action, type and extras before it is
 * started.
 */
#include "frontend/ShareApp.h"

#include "core/World.h"
#include "device/AndroidJavaClass.h"
#include "device/AndroidJavaObject.h"
#include "device/Device.h"

namespace frontend {

namespace {
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kUnityPlayer = "com.unity3d.player.UnityPlayer";
}  // namespace

void ShareApp::shareText() {
  engine::AndroidBridge& bridge = world().device().android();
  // Each share builds its own intent; nothing is kept between calls.
  engine::AndroidJavaObject intent(bridge, kIntent);
  engine::AndroidJavaClass intentClass(bridge, kIntent);
  // Android's setters return the intent itself, so each call names an object as its return type
  // even though the result is dropped.
  intent.Call<engine::AndroidJavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
  intent.Call<engine::AndroidJavaObject>("setType", "text/plain");
  intent.Call<engine::AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), subject);
  intent.Call<engine::AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), body);

  engine::AndroidJavaClass player(bridge, kUnityPlayer);
  // Starting an activity needs a context, and Unity's player class holds the current one in this
  // static field.
  engine::AndroidJavaObject activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
  activity.Call("startActivity", intent);
}

}  // namespace frontend
