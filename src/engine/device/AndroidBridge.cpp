/*
 * Emulates a small set of Java calls on the desktop and records what was asked. The Bridge
 * functions each append a BridgeCall to the shared BridgeState first and then do the work, so the
 * records follow the order of the calls. Constructors, static methods and instance methods all go
 * through Dispatch, which picks a row of the Methods table by class, name, staticness and
 * arguments. Starting an activity adds a flattened copy of the intent to a second list. Objects
 * point back at the state weakly, so they can outlive it.
 */
#include "device/AndroidBridge.h"

#include <fmt/format.h>

#include <array>
#include <set>

#include "core/Log.h"
#include "device/JavaObject.h"

namespace engine {

struct BridgeState {
  // Weak because the state itself owns the activity object; a strong pointer back would form a
  // cycle and neither would be freed.
  std::weak_ptr<BridgeState> self;  // objects made here point back at it
  std::vector<BridgeCall> calls;
  std::vector<StartedIntent> started;
  std::set<std::string, std::less<>> warned;  // each missing stand-in is reported once
  // One counter serves objects of every class, so an intent numbered 1 may be followed by an
  // activity numbered 2.
  int nextId = 1;
  std::shared_ptr<JavaObject> activity;  // UnityPlayer.currentActivity, made on first read
};

namespace {

constexpr std::string_view kIntent = "android.content.Intent";
constexpr std::string_view kUnityPlayer = "com.unity3d.player.UnityPlayer";
constexpr std::string_view kActivity = "com.unity3d.player.UnityPlayerActivity";
constexpr std::string_view kActionSend = "android.intent.action.SEND";
constexpr std::string_view kActionChooser = "android.intent.action.CHOOSER";
constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
constexpr std::string_view kExtraText = "android.intent.extra.TEXT";
constexpr std::string_view kExtraIntent = "android.intent.extra.INTENT";
constexpr std::string_view kExtraTitle = "android.intent.extra.TITLE";

// Android's own values, so code that compares or forwards them behaves as on a phone.
struct Constant {
  std::string_view className;
  std::string_view field;
  JavaValue value;
};
// Built on first use and shared by all bridges; the array size must match the number of rows.
const std::array<Constant, 8>& Constants() {
  static const std::array<Constant, 8> constants = {{
      {kIntent, "ACTION_SEND", kActionSend},
      {kIntent, "ACTION_VIEW", "android.intent.action.VIEW"},
      {kIntent, "ACTION_CHOOSER", kActionChooser},
      {kIntent, "EXTRA_SUBJECT", kExtraSubject},
      {kIntent, "EXTRA_TEXT", kExtraText},
      {kIntent, "EXTRA_INTENT", kExtraIntent},
      {kIntent, "EXTRA_TITLE", kExtraTitle},
      {kIntent, "FLAG_ACTIVITY_NEW_TASK", 0x10000000},
  }};
  return constants;
}

// The key decides what counts as a repeat, not the message: insert reports true only the first
// time a key is seen by this bridge.
void WarnOnce(BridgeState& bridge, const std::string& key, const std::string& message) {
  if (bridge.warned.insert(key).second) Log::Warning(message);
}

// Gives out the next id but records nothing; callers that want the creation in the transcript must
// add it themselves, as BridgeNewObject does.
std::shared_ptr<JavaObject> MakeObject(BridgeState& bridge, std::string_view className) {
  auto object = std::make_shared<JavaObject>();
  object->bridge = bridge.self;
  object->className = std::string(className);
  object->id = bridge.nextId++;
  return object;
}

// ---- the methods the stand-in knows

// Parameter kinds; a String or Object parameter also takes null, as in Java.
enum class Param { String, Int, Object, Any };

using Args = std::vector<JavaValue>;
using Run = JavaValue (*)(BridgeState&, JavaObject& self, const Args& args);

struct Method {
  std::string_view className;
  std::string_view name;  // "<init>" for a constructor
  bool isStatic;
  std::vector<Param> params;
  Run run;
};

// Int takes no null, since a Java int cannot be null. A boolean matches only Any, so among the
// listed methods it can be passed only as the value of putExtra.
bool Fits(Param p, const JavaValue& v) {
  switch (p) {
    case Param::String: return v.kind() == JavaKind::String || v.isNull();
    case Param::Int: return v.kind() == JavaKind::Int;
    case Param::Object: return v.kind() == JavaKind::Object || v.isNull();
    case Param::Any: return true;
  }
  return false;
}

// Needs an object already owned by a shared_ptr, otherwise shared_from_this throws; static methods
// get a plain local object and so must not call this.
JavaValue Self(JavaObject& self) { return JavaValue(self.shared_from_this()); }

// Returns the object itself so that setters can be chained, as with Java's Intent. For a
// constructor the result is ignored.
JavaValue SetField(JavaObject& self, const char* field, const JavaValue& value) {
  self.fields[field] = value;
  return Self(self);
}

std::string ExtraText(const JavaObject& intent, std::string_view key) {
  auto it = intent.extras.find(std::string(key));
  return it == intent.extras.end() || it->second.isNull() ? std::string() : it->second.Text();
}

// Records the intent as plain text and logs it. A null or an object of another class is refused
// with a warning and adds nothing to the started list, though the call itself is already in the
// transcript.
JavaValue StartActivity(BridgeState& bridge, JavaObject&, const Args& args) {
  std::shared_ptr<JavaObject> intent = args[0].objectState();
  if (!intent || intent->className != kIntent) {
    Log::Warningf("startActivity was given {} instead of an {}", args[0].Text(), kIntent);
    return {};
  }
  StartedIntent started;
  std::shared_ptr<JavaObject> target = intent;
  // Unwraps one level only. If the chooser carries no Intent, target stays the chooser itself and
  // the record shows the chooser's own action.
  if (intent->fields["action"].string() == kActionChooser) {
    auto it = intent->extras.find(std::string(kExtraIntent));
    if (it != intent->extras.end() && it->second.objectState() && it->second.objectState()->className == kIntent)
      target = it->second.objectState();
    started.chooserTitle = ExtraText(*intent, kExtraTitle);
  }
  started.action = target->fields["action"].string();
  started.type = target->fields["type"].string();
  // Copied as text, so changing the intent after it was started does not alter the record.
  for (const auto& [key, value] : target->extras) started.extras[key] = value.Text();
  bridge.started.push_back(started);

  if (started.action == kActionSend)
    Log::Infof("Share intent ({}): subject {:?}, text {:?}", started.type.empty() ? "no type" : started.type,
               started.Extra(std::string(kExtraSubject)), started.Extra(std::string(kExtraText)));
  else
    Log::Infof("Intent {} started; the desktop has no activity for it",
               started.action.empty() ? "without an action" : started.action);
  return {};
}

// The chooser is an ordinary Intent that wraps the target in its extras, which is where
// StartActivity looks for it. It takes an id without a NewObject record: after intent 1 is
// wrapped, the chooser is 2 and the transcript has no "new" line for it.
JavaValue CreateChooser(BridgeState& bridge, JavaObject&, const Args& args) {
  std::shared_ptr<JavaObject> chooser = MakeObject(bridge, kIntent);
  chooser->fields["action"] = kActionChooser;
  chooser->extras[std::string(kExtraIntent)] = args[0];
  chooser->extras[std::string(kExtraTitle)] = args[1];
  return JavaValue(chooser);
}

// Rows are tried from top to bottom and the first that fits wins, so a broader overload must come
// after a narrower one. Adding a first row for a class also makes the class known to Dispatch,
// which changes the warning given for its other methods.
const std::vector<Method>& Methods() {
  static const std::vector<Method> methods = {
      {kIntent, "<init>", false, {}, [](BridgeState&, JavaObject&, const Args&) { return JavaValue(); }},
      {kIntent, "<init>", false, {Param::String},
       [](BridgeState&, JavaObject& self, const Args& a) { return SetField(self, "action", a[0]); }},
      {kIntent, "setAction", false, {Param::String},
       [](BridgeState&, JavaObject& self, const Args& a) { return SetField(self, "action", a[0]); }},
      {kIntent, "setType", false, {Param::String},
       [](BridgeState&, JavaObject& self, const Args& a) { return SetField(self, "type", a[0]); }},
      {kIntent, "setPackage", false, {Param::String},
       [](BridgeState&, JavaObject& self, const Args& a) { return SetField(self, "package", a[0]); }},
      {kIntent, "setFlags", false, {Param::Int},
       [](BridgeState&, JavaObject& self, const Args& a) { return SetField(self, "flags", a[0]); }},
      {kIntent, "addFlags", false, {Param::Int},
       [](BridgeState&, JavaObject& self, const Args& a) {
         // Or-ing keeps the bits already set: 0x10000000 followed by addFlags(1) gives 0x10000001,
         // while setFlags(1) would leave just 1.
         return SetField(self, "flags", self.fields["flags"].integer() | a[0].integer());
       }},
      {kIntent, "putExtra", false, {Param::String, Param::Any},
       [](BridgeState&, JavaObject& self, const Args& a) {
         // A second putExtra with the same key replaces the first value.
         self.extras[a[0].string()] = a[1];
         return Self(self);
       }},
      {kIntent, "getAction", false, {},
       [](BridgeState&, JavaObject& self, const Args&) { return self.fields["action"]; }},
      {kIntent, "getType", false, {}, [](BridgeState&, JavaObject& self, const Args&) { return self.fields["type"]; }},
      {kIntent, "getStringExtra", false, {Param::String},
       [](BridgeState&, JavaObject& self, const Args& a) {
         // An extra of another kind, such as an int, reads as null without a warning, just like an
         // absent one.
         auto it = self.extras.find(a[0].string());
         return it != self.extras.end() && it->second.kind() == JavaKind::String ? it->second : JavaValue();
       }},
      {kIntent, "createChooser", true, {Param::Object, Param::String}, CreateChooser},
      {kActivity, "startActivity", false, {Param::Object}, StartActivity},
  };
  return methods;
}

// Lists the kinds of the arguments, not their values, since the kinds are what decide whether an
// overload fits.
std::string Signature(const Args& args) {
  std::string out;
  for (const JavaValue& a : args) out += (out.empty() ? "" : ", ") + std::string(JavaKindName(a.kind()));
  return "(" + out + ")";
}

// Runs the stand-in's method; a class or method it does not know, or arguments that fit no
// overload, give null and a warning.
JavaValue Dispatch(BridgeState& bridge, std::string_view className, std::string_view name, bool isStatic,
                   JavaObject* self, const Args& args) {
  // These two flags remember how far the search got, so that the warning can tell an unknown class
  // from an unknown method and from arguments that do not fit.
  bool classKnown = false, known = false;
  for (const Method& m : Methods()) {
    if (m.className != className) continue;
    classKnown = true;
    if (m.name != name || m.isStatic != isStatic) continue;
    known = true;
    // The counts are compared before the loop below, which indexes params with the positions of
    // args.
    if (m.params.size() != args.size()) continue;
    bool fits = true;
    for (size_t i = 0; i < args.size() && fits; ++i) fits = Fits(m.params[i], args[i]);
    if (fits) return m.run(bridge, *self, args);
  }
  if (!classKnown) {
    WarnOnce(bridge, std::string(className),
             fmt::format("The desktop has no stand-in for the class {}; its objects and methods do nothing", className));
    return {};
  }
  std::string what = name == "<init>" ? fmt::format("constructor of {}", className)
                                      : fmt::format("{}{}{}", className, isStatic ? "." : "#", name);
  // Wrong arguments are reported on each call, because the kinds may differ every time; a missing
  // method is reported once per bridge.
  if (known)
    Log::Warningf("The desktop's {} has no overload for arguments {}; nothing done", what, Signature(args));
  else
    WarnOnce(bridge, what, fmt::format("The desktop has no stand-in for the {}; it does nothing", what));
  return {};
}

std::string ShownArgs(const std::vector<JavaValue>& args) {
  std::string out;
  for (const JavaValue& a : args) out += (out.empty() ? "" : ", ") + a.Shown();
  return out;
}

}  // namespace

std::vector<std::string> BridgeCall::ArgTexts() const {
  std::vector<std::string> out;
  for (const JavaValue& a : args) out.push_back(a.Text());
  return out;
}

std::string BridgeCall::ToString() const {
  switch (op) {
    case BridgeOp::OpenClass: return "class " + className;
    case BridgeOp::NewObject: return fmt::format("new {}({})", object, ShownArgs(args));
    case BridgeOp::GetStatic: return className + "." + member;
    case BridgeOp::CallStatic: return fmt::format("{}.{}({})", className, member, ShownArgs(args));
    case BridgeOp::Call: return fmt::format("{}.{}({})", object, member, ShownArgs(args));
  }
  return {};
}

std::string StartedIntent::Extra(const std::string& key) const {
  auto it = extras.find(key);
  return it == extras.end() ? std::string() : it->second;
}

// The state must learn its own address before any object is made, because MakeObject copies this
// weak pointer into each one.
AndroidBridge::AndroidBridge() : state_(std::make_shared<BridgeState>()) { state_->self = state_; }

AndroidBridge::~AndroidBridge() = default;

// Refers to the live list: later operations add to it and ClearRecords empties it, so copy it to
// keep a snapshot.
const std::vector<BridgeCall>& AndroidBridge::calls() const { return state_->calls; }

std::vector<std::string> AndroidBridge::Transcript() const {
  std::vector<std::string> out;
  for (const BridgeCall& c : state_->calls) out.push_back(c.ToString());
  return out;
}

const std::vector<StartedIntent>& AndroidBridge::startedIntents() const { return state_->started; }

// Ids, the activity and the warnings already given are kept, so if the last object was 2 the next
// is 3, not 1.
void AndroidBridge::ClearRecords() {
  state_->calls.clear();
  state_->started.clear();
}

// The object is returned even if its class is unknown or no constructor fits; Dispatch only warns
// then, and the object has no fields set.
std::shared_ptr<JavaObject> BridgeNewObject(BridgeState& bridge, std::string_view className, std::vector<JavaValue> args) {
  std::shared_ptr<JavaObject> object = MakeObject(bridge, className);
  bridge.calls.push_back({BridgeOp::NewObject, object->className, {}, object->Label(), args});
  Dispatch(bridge, className, "<init>", false, object.get(), args);
  return object;
}

// Does not check the name; an unknown class is first warned about when one of its members is used.
void BridgeOpenClass(BridgeState& bridge, std::string_view className) {
  bridge.calls.push_back({BridgeOp::OpenClass, std::string(className), {}, {}, {}});
}

JavaValue BridgeGetStatic(BridgeState& bridge, std::string_view className, std::string_view field) {
  bridge.calls.push_back({BridgeOp::GetStatic, std::string(className), std::string(field), {}, {}});
  // The state keeps the activity, so repeated reads give the same object with the same id.
  if (className == kUnityPlayer && field == "currentActivity") {
    if (!bridge.activity) bridge.activity = MakeObject(bridge, kActivity);
    return JavaValue(bridge.activity);
  }
  for (const Constant& c : Constants())
    if (c.className == className && c.field == field) return c.value;
  WarnOnce(bridge, fmt::format("{}.{}", className, field),
           fmt::format("The desktop knows no static field {}.{}; it reads as null", className, field));
  return {};
}

JavaValue BridgeCallStatic(BridgeState& bridge, std::string_view className, std::string_view method,
                           std::vector<JavaValue> args) {
  bridge.calls.push_back({BridgeOp::CallStatic, std::string(className), std::string(method), {}, args});
  // Dispatch dereferences its object pointer for static methods too, so it needs a real object
  // here rather than null.
  JavaObject none;  // static methods have no object of their own
  return Dispatch(bridge, className, method, true, &none, args);
}

JavaValue BridgeCallMethod(BridgeState& bridge, JavaObject& self, std::string_view method, std::vector<JavaValue> args) {
  bridge.calls.push_back({BridgeOp::Call, self.className, std::string(method), self.Label(), args});
  return Dispatch(bridge, self.className, method, false, &self, args);
}

}  // namespace engine
