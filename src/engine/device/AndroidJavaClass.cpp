/*
 * Forwards static reads and calls from a class handle to the bridge state it was opened on. The
 * handle holds that state weakly, so each use locks it first and gives null with a warning once it
 * is gone.
 */
#include "device/AndroidJavaClass.h"

#include "core/Log.h"
#include "core/World.h"
#include "device/AndroidBridge.h"
#include "device/Device.h"

namespace engine {
namespace {

// A null bridge means the current World's. Without a World the result is an empty pointer, so
// later reads and calls on the handle warn and give null.
std::weak_ptr<BridgeState> Open(AndroidBridge* bridge, std::string_view className) {
  if (bridge == nullptr) {
    World* world = World::CurrentOrNull();
    if (world == nullptr) {
      Log::Warningf("class {}: there is no World, so no Android bridge; the class does nothing", className);
      return {};
    }
    bridge = &world->device().android();
  }
  BridgeOpenClass(*bridge->state(), className);
  return bridge->state();
}

}  // namespace

AndroidJavaClass::AndroidJavaClass(std::string_view className)
    : bridge_(Open(nullptr, className)), className_(className) {}

AndroidJavaClass::AndroidJavaClass(AndroidBridge& bridge, std::string_view className)
    : bridge_(Open(&bridge, className)), className_(className) {}

JavaValue AndroidJavaClass::ReadStatic(std::string_view field) const {
  std::shared_ptr<BridgeState> bridge = bridge_.lock();
  if (!bridge) {
    Log::Warningf("{}.{} read without a live Android bridge; it reads as null", className_, field);
    return {};
  }
  return BridgeGetStatic(*bridge, className_, field);
}

JavaValue AndroidJavaClass::InvokeStatic(std::string_view method, std::vector<JavaValue> args) const {
  // The locked pointer keeps the state alive until the call returns.
  std::shared_ptr<BridgeState> bridge = bridge_.lock();
  if (!bridge) {
    Log::Warningf("{}.{} called without a live Android bridge; nothing done", className_, method);
    return {};
  }
  return BridgeCallStatic(*bridge, className_, method, std::move(args));
}

}  // namespace engine
