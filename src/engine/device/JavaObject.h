#pragma once
// The bridge's side of one Java object of the stand-in: what the desktop keeps of it (an intent's
// action, type and extras). Handles share it; it points back at its bridge weakly, so a handle kept
// after its World ended reads as detached instead of dangling. Used by the bridge and its handles.
#include <map>
#include <memory>
#include <string>

#include "device/JavaValue.h"

namespace engine {

struct BridgeState;

struct JavaObject : std::enable_shared_from_this<JavaObject> {
  std::weak_ptr<BridgeState> bridge;
  std::string className;
  int id = 0;
  std::map<std::string, JavaValue> fields;  // e.g. "action", "type", "flags"
  std::map<std::string, JavaValue> extras;  // putExtra values by key

  /// "android.content.Intent#3": the class and the bridge's number for the object.
  std::string Label() const { return className + "#" + std::to_string(id); }
};

}  // namespace engine
