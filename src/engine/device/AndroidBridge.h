#pragma once
// The desktop stand-in for the Android bridge: objects made by class name, static fields, method
// calls and the current activity, with the few Android classes the game uses given their real
// constants and behaviour (android.content.Intent, com.unity3d.player.UnityPlayer and its activity).
// Everything that crosses it is recorded in order, so tests can check e.g. the share intent; a send
// intent started on the activity is logged with its subject and text. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/JavaValue.h"

namespace engine {

struct BridgeState;

enum class BridgeOp { OpenClass, NewObject, GetStatic, CallStatic, Call };

/// One operation that crossed the bridge.
struct BridgeCall {
  BridgeOp op;
  std::string className;
  std::string member;  // field or method; empty for OpenClass and NewObject
  std::string object;  // label of the object called, or of the object made by NewObject
  std::vector<JavaValue> args;

  /// The arguments as text (see JavaValue::Text).
  std::vector<std::string> ArgTexts() const;
  /// One transcript line: `class android.content.Intent`, `new android.content.Intent#1()`,
  /// `android.content.Intent.ACTION_SEND`, `android.content.Intent#1.setType("text/plain")`.
  std::string ToString() const;
};

/// An intent started on the activity, as the desktop saw it (a chooser is unwrapped to its target).
struct StartedIntent {
  std::string action;
  std::string type;
  std::map<std::string, std::string> extras;  // values as text
  std::string chooserTitle;                   // empty when not started through a chooser

  /// An extra's text; empty when absent.
  std::string Extra(const std::string& key) const;
};

class AndroidBridge {
 public:
  AndroidBridge();
  ~AndroidBridge();
  AndroidBridge(const AndroidBridge&) = delete;
  AndroidBridge& operator=(const AndroidBridge&) = delete;

  /// Every operation in order.
  const std::vector<BridgeCall>& calls() const;
  /// The operations as transcript lines (BridgeCall::ToString).
  std::vector<std::string> Transcript() const;
  /// Intents started on the current activity, in order.
  const std::vector<StartedIntent>& startedIntents() const;
  /// Forgets the records; objects made so far stay usable.
  void ClearRecords();

  const std::shared_ptr<BridgeState>& state() const { return state_; }

 private:
  std::shared_ptr<BridgeState> state_;
};

// ---- operations used by the handles (AndroidJavaObject, AndroidJavaClass); each is recorded

/// Makes an object of the class; the constructor arguments must fit one the stand-in knows.
std::shared_ptr<JavaObject> BridgeNewObject(BridgeState& bridge, std::string_view className,
                                            std::vector<JavaValue> args);
void BridgeOpenClass(BridgeState& bridge, std::string_view className);
JavaValue BridgeGetStatic(BridgeState& bridge, std::string_view className, std::string_view field);
JavaValue BridgeCallStatic(BridgeState& bridge, std::string_view className, std::string_view method,
                           std::vector<JavaValue> args);
JavaValue BridgeCallMethod(BridgeState& bridge, JavaObject& self, std::string_view method,
                           std::vector<JavaValue> args);

}  // namespace engine
