#pragma once
// A Java class of the Android bridge stand-in, for its static fields and methods:
//
//   AndroidJavaClass intentClass("android.content.Intent");
//   std::string send = intentClass.GetStatic<std::string>("ACTION_SEND");  // "android.intent.action.SEND"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/AndroidJavaObject.h"

namespace engine {

struct BridgeState;

class AndroidJavaClass {
 public:
  /// Opens the named class on the current World's bridge.
  explicit AndroidJavaClass(std::string_view className);
  AndroidJavaClass(AndroidBridge& bridge, std::string_view className);

  /// Reads a static field as T (std::string, int, bool, AndroidJavaObject or JavaValue); an unknown
  /// field gives T's default and a warning.
  template <class T>
  T GetStatic(std::string_view field) const {
    return JavaResultAs<T>(ReadStatic(field), className_, field);
  }
  /// Calls a static method; R as for AndroidJavaObject::Call.
  template <class R = void, class... A>
  R CallStatic(std::string_view method, const A&... args) const {
    JavaValue result = InvokeStatic(method, {JavaValue(args)...});
    if constexpr (!std::is_void_v<R>) return JavaResultAs<R>(result, className_, method);
  }

  const std::string& className() const { return className_; }

 private:
  JavaValue ReadStatic(std::string_view field) const;
  JavaValue InvokeStatic(std::string_view method, std::vector<JavaValue> args) const;

  std::weak_ptr<BridgeState> bridge_;
  std::string className_;
};

}  // namespace engine
