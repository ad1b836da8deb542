/*
 * Creates bridge objects, calls methods on them and turns the results into C++ types. Create takes
 * the given bridge or the current World's, and Invoke reaches the bridge through the object's own
 * weak pointer. Failures along the way give a warning and a null or default value, so game code
 * can carry on without an Android device.
 */
#include "device/AndroidJavaObject.h"

#include "core/Log.h"
#include "core/World.h"
#include "device/AndroidBridge.h"
#include "device/Device.h"
#include "device/JavaObject.h"

namespace engine {
namespace {

// Kinds are not converted: an int read as std::string gives an empty string and a warning, not its
// digits.
template <class R>
R Mismatch(const JavaValue& value, std::string_view owner, std::string_view member, std::string_view wanted) {
  Log::Warningf("{}.{} gave a {}, read as {}: using the default", owner, member, JavaKindName(value.kind()), wanted);
  return R{};
}

}  // namespace

// Passes the value through unchecked, for callers that want to look at the kind themselves.
template <>
JavaValue JavaResultAs<JavaValue>(const JavaValue& value, std::string_view, std::string_view) {
  return value;
}

// In this and the following conversions null is accepted without a warning, since it is also what
// unknown methods return and those have already warned.
template <>
std::string JavaResultAs<std::string>(const JavaValue& value, std::string_view owner, std::string_view member) {
  if (value.kind() == JavaKind::String || value.isNull()) return value.string();
  return Mismatch<std::string>(value, owner, member, "String");
}

template <>
int JavaResultAs<int>(const JavaValue& value, std::string_view owner, std::string_view member) {
  if (value.kind() == JavaKind::Int || value.isNull()) return value.integer();
  return Mismatch<int>(value, owner, member, "int");
}

template <>
bool JavaResultAs<bool>(const JavaValue& value, std::string_view owner, std::string_view member) {
  if (value.kind() == JavaKind::Bool || value.isNull()) return value.boolean();
  return Mismatch<bool>(value, owner, member, "boolean");
}

template <>
AndroidJavaObject JavaResultAs<AndroidJavaObject>(const JavaValue& value, std::string_view owner,
                                                  std::string_view member) {
  if (value.kind() == JavaKind::Object || value.isNull()) return value.object();
  return Mismatch<AndroidJavaObject>(value, owner, member, "Object");
}

// Returns null only when no bridge is given and there is no World; an unknown class still yields
// an object.
std::shared_ptr<JavaObject> AndroidJavaObject::Create(AndroidBridge* bridge, std::string_view className,
                                                      std::vector<JavaValue> args) {
  if (bridge == nullptr) {
    World* world = World::CurrentOrNull();
    if (world == nullptr) {
      Log::Warningf("new {}: there is no World, so no Android bridge; the object is null", className);
      return nullptr;
    }
    bridge = &world->device().android();
  }
  return BridgeNewObject(*bridge->state(), className, std::move(args));
}

JavaValue AndroidJavaObject::Invoke(std::string_view method, std::vector<JavaValue> args) const {
  if (!object_) {
    Log::Warningf("{} called on a null AndroidJavaObject; nothing done", method);
    return {};
  }
  // The object may outlive the bridge that made it, so its state has to be locked before use.
  std::shared_ptr<BridgeState> bridge = object_->bridge.lock();
  if (!bridge) {
    Log::Warningf("{}.{} called after its World ended; nothing done", object_->Label(), method);
    return {};
  }
  return BridgeCallMethod(*bridge, *object_, method, std::move(args));
}

std::string AndroidJavaObject::className() const { return object_ ? object_->className : std::string(); }

std::string AndroidJavaObject::label() const { return object_ ? object_->Label() : "null"; }

}  // namespace engine
