// The Android bridge stand-in: Android's constants, the share intent recorded call by call in
// order, started intents seen by the desktop, and handles that outlive their World.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Log.h"
#include "device/JavaObject.h"
#include "engine/device/DeviceProbes.h"

namespace devicetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

const char* const kIntent = "android.content.Intent";

// Follows one click on the fixture's button through the bridge. The same share is checked three
// ways: the calls as recorded, the intent the desktop was asked to start, and the line in the log.
TEST(AndroidBridge, TheShareButtonRecordsTheSendIntentInOrder) {
  LogCapture log;
  World w;
  ASSERT_TRUE(LoadFixture(w, "Share"));
  Frames(w, 1);
  // Loading the scene and its first frame must not touch the bridge, so the transcript below
  // belongs to the click alone.
  EXPECT_THAT(w.device().android().calls(), IsEmpty());

  Frames(w, 1);  // the click
  const std::string text = "Fight the robots with me: https://play.google.com/store/apps/details?id=com.trevanix";
  // The number after # counts the objects made on this bridge whatever their class: the send
  // intent is 1, the activity 2 and the chooser 3. Reading a static field adds a line but uses a
  // number only if it brings out a new object, as currentActivity does.
  EXPECT_THAT(w.device().android().Transcript(),
              ElementsAre("class android.content.Intent",  //
                          "new android.content.Intent#1()",  //
                          "android.content.Intent.ACTION_SEND",
                          "android.content.Intent#1.setAction(\"android.intent.action.SEND\")",
                          "android.content.Intent#1.setType(\"text/plain\")",  //
                          "android.content.Intent.EXTRA_SUBJECT",
                          "android.content.Intent#1.putExtra(\"android.intent.extra.SUBJECT\", \"Trevanix\")",
                          "android.content.Intent.EXTRA_TEXT",
                          "android.content.Intent#1.putExtra(\"android.intent.extra.TEXT\", \"" + text + "\")",
                          "class com.unity3d.player.UnityPlayer",  //
                          "com.unity3d.player.UnityPlayer.currentActivity",
                          "android.content.Intent.createChooser(android.content.Intent#1, \"Share via\")",
                          "com.unity3d.player.UnityPlayerActivity#2.startActivity(android.content.Intent#3)"));

  // The calls' string arguments as they crossed, and the intent the desktop was asked to start.
  const BridgeCall& putText = w.device().android().calls()[8];
  // Index 8 is the ninth line above, the second putExtra. ArgTexts() gives the bare text, without
  // the quotes and escapes of the transcript.
  EXPECT_EQ(putText.op, BridgeOp::Call);
  EXPECT_EQ(putText.member, "putExtra");
  EXPECT_THAT(putText.ArgTexts(), ElementsAre("android.intent.extra.TEXT", text));
  ASSERT_EQ(w.device().android().startedIntents().size(), 1u);
  // What is recorded is the send intent from inside the chooser, with the chooser's title beside
  // it, and not the chooser itself.
  const StartedIntent& sent = w.device().android().startedIntents()[0];
  EXPECT_EQ(sent.action, "android.intent.action.SEND");
  EXPECT_EQ(sent.type, "text/plain");
  EXPECT_THAT(sent.extras, ElementsAre(Pair("android.intent.extra.SUBJECT", "Trevanix"),
                                       Pair("android.intent.extra.TEXT", text)));
  EXPECT_EQ(sent.chooserTitle, "Share via");
  ASSERT_EQ(log.Count("Share intent"), 1);
  EXPECT_EQ(log.Count("\"Trevanix\""), 1);
  EXPECT_EQ(log.Count(text), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  Frames(w, 3);  // the button clicks once
  EXPECT_EQ(w.device().android().startedIntents().size(), 1u);
}

// Each row reads one field as the type that text selects. A misspelt field or class, or a read as
// the wrong type, gives an empty string or 0 and one warning.
TEST(AndroidBridge, StaticFieldsHoldAndroidsValues) {
  struct Case {
    const char* className;
    const char* field;
    std::optional<std::string> text;  // read as a String; none when read as an int
    int number;
    int warnings;
  };
  const Case cases[] = {
      {kIntent, "ACTION_SEND", "android.intent.action.SEND", 0, 0},
      {kIntent, "EXTRA_SUBJECT", "android.intent.extra.SUBJECT", 0, 0},
      {kIntent, "EXTRA_TEXT", "android.intent.extra.TEXT", 0, 0},
      {kIntent, "ACTION_VIEW", "android.intent.action.VIEW", 0, 0},
      {kIntent, "ACTION_CHOOSER", "android.intent.action.CHOOSER", 0, 0},
      {kIntent, "FLAG_ACTIVITY_NEW_TASK", std::nullopt, 0x10000000, 0},
      {kIntent, "ACTION_SENDTO_NOT_THERE", "", 0, 1},
      {"android.content.Intnet", "ACTION_SEND", "", 0, 1},
      {kIntent, "ACTION_SEND", std::nullopt, 0, 1},  // a String read as an int
      {kIntent, "FLAG_ACTIVITY_NEW_TASK", "", 0, 1},  // an int read as a String
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + "." + c.field);
    // A fresh log and World for each row, so a warning already given in one row cannot hide one
    // that is due in the next.
    LogCapture log;
    World w;
    AndroidJavaClass cls(c.className);
    if (c.text) EXPECT_EQ(cls.GetStatic<std::string>(c.field), *c.text);
    else EXPECT_EQ(cls.GetStatic<int>(c.field), c.number);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    // The read is recorded whether or not it found a value, and the class look-up before it as
    // well.
    EXPECT_THAT(w.device().android().Transcript(),
                ElementsAre("class " + std::string(c.className), std::string(c.className) + "." + c.field));
  }
}

TEST(AndroidBridge, UnknownFieldsWarnOnceEach) {
  LogCapture log;
  World w;
  AndroidJavaClass intent(kIntent);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(intent.GetStatic<std::string>("EXTRA_NOPE"), "");
  EXPECT_TRUE(intent.GetStatic<AndroidJavaObject>("OTHER_NOPE").isNull());
  // One warning for each field name, not for each read: three reads of EXTRA_NOPE give one and
  // OTHER_NOPE gives the other.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(log.Count("EXTRA_NOPE"), 1);
  // One class look-up, three reads of the first field and one of the second.
  EXPECT_EQ(w.device().android().calls().size(), 5u);  // still recorded every time
}

// A started intent is recorded with the same action, type and extras whether it comes directly or
// inside a chooser. The log line depends on the action: a send is printed as a share, and a view
// is reported as having no activity to go to.
TEST(AndroidBridge, TheDesktopSeesStartedIntentsDirectOrThroughAChooser) {
  struct Case {
    const char* name;
    const char* chooserTitle;  // null: started directly
    const char* action;        // null: the send intent is started as made
    const char* logged;
  };
  const Case cases[] = {
      {"direct send", nullptr, nullptr, "Share intent (text/plain): subject \"Hi\", text \"Play \\\"now\\\"\""},
      {"chooser", "Share via", nullptr, "Share intent (text/plain)"},
      {"view", nullptr, "android.intent.action.VIEW", "android.intent.action.VIEW started; the desktop has no activity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    World w;
    AndroidJavaClass intentClass(kIntent);
    // The constructor's argument becomes the intent's action, so no setAction call is needed.
    AndroidJavaObject intent(kIntent, c.action ? std::string(c.action) : intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call("setType", "text/plain");
    intent.Call("putExtra", "android.intent.extra.SUBJECT", "Hi");
    intent.Call("putExtra", "android.intent.extra.TEXT", "Play \"now\"");
    AndroidJavaObject activity = AndroidJavaClass("com.unity3d.player.UnityPlayer").GetStatic<AndroidJavaObject>("currentActivity");
    if (c.chooserTitle) activity.Call("startActivity", intentClass.CallStatic<AndroidJavaObject>("createChooser", intent, c.chooserTitle));
    else activity.Call("startActivity", intent);

    ASSERT_EQ(w.device().android().startedIntents().size(), 1u);
    const StartedIntent& started = w.device().android().startedIntents()[0];
    EXPECT_EQ(started.action, c.action ? c.action : "android.intent.action.SEND");
    EXPECT_EQ(started.type, "text/plain");
    EXPECT_EQ(started.Extra("android.intent.extra.SUBJECT"), "Hi");
    EXPECT_EQ(started.Extra("android.intent.extra.TEXT"), "Play \"now\"");
    EXPECT_EQ(started.chooserTitle, c.chooserTitle ? c.chooserTitle : "");
    EXPECT_EQ(log.Count(c.logged), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  }
}

// The intent behaves as a small store: setters change it, getters read it back, and what was not
// set reads as empty text.
TEST(AndroidBridge, IntentsKeepWhatTheirMethodsSet) {
  World w;
  AndroidJavaObject intent(kIntent);
  // Builder calls return the intent itself, as on Android.
  EXPECT_EQ(intent.Call<AndroidJavaObject>("setAction", "android.intent.action.SEND"), intent);
  // Equality here means the same object behind both handles, not merely equal contents.
  EXPECT_EQ(intent.Call<AndroidJavaObject>("putExtra", "k", "v"), intent);
  intent.Call("addFlags", 0x10000000);
  intent.Call("addFlags", 0x4);
  EXPECT_EQ(intent.Call<std::string>("getAction"), "android.intent.action.SEND");
  EXPECT_EQ(intent.Call<std::string>("getType"), "");
  EXPECT_EQ(intent.Call<std::string>("getStringExtra", "k"), "v");
  EXPECT_EQ(intent.Call<std::string>("getStringExtra", "missing"), "");
  intent.Call("setAction", "android.intent.action.VIEW");
  EXPECT_EQ(intent.Call<std::string>("getAction"), "android.intent.action.VIEW");
  // addFlags adds bits to those already set: 0x10000000 and 0x4 give 0x10000004.
  EXPECT_EQ(intent.state()->fields.at("flags"), JavaValue(0x10000004));
}

// Each C++ argument crosses as a Java value with its own kind. The kinds are checked as well as
// the texts, because the text "7" alone would not tell an int from a String.
TEST(AndroidBridge, ArgumentsOfEveryKindAreRecorded) {
  World w;
  AndroidJavaObject intent(kIntent);
  AndroidJavaObject other(kIntent);
  intent.Call("putExtra", "level", 7);
  intent.Call("putExtra", "rated", true);
  intent.Call("putExtra", "inner", other);
  intent.Call("putExtra", "nothing", nullptr);
  intent.Call("putExtra", std::string("text"), std::string_view("a \"b\"\n"));

  const auto& calls = w.device().android().calls();
  // Two constructors and five putExtra calls, so the first putExtra is at index 2.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_THAT(calls[2].ArgTexts(), ElementsAre("level", "7"));
  EXPECT_THAT(calls[3].ArgTexts(), ElementsAre("rated", "true"));
  EXPECT_THAT(calls[4].ArgTexts(), ElementsAre("inner", "android.content.Intent#2"));
  EXPECT_THAT(calls[5].ArgTexts(), ElementsAre("nothing", "null"));
  EXPECT_THAT(calls[6].ArgTexts(), ElementsAre("text", "a \"b\"\n"));
  EXPECT_EQ(calls[2].args[1].kind(), JavaKind::Int);
  EXPECT_EQ(calls[3].args[1].kind(), JavaKind::Bool);
  // An object argument is kept as the object itself; its label is only how it prints.
  EXPECT_EQ(calls[4].args[1].object(), other);
  // ToString() quotes strings and escapes quotes and line breaks, so a call stays on one line,
  // while ArgTexts() above returns the text unchanged.
  EXPECT_EQ(calls[6].ToString(), "android.content.Intent#1.putExtra(\"text\", \"a \\\"b\\\"\\n\")");
  EXPECT_EQ(intent.state()->extras.at("level"), JavaValue(7));
}

// The field is read through two separate class handles and must give the same object both times,
// not a new activity for each read.
TEST(AndroidBridge, CurrentActivityIsOneObject) {
  World w;
  AndroidJavaClass unity("com.unity3d.player.UnityPlayer");
  AndroidJavaObject first = unity.GetStatic<AndroidJavaObject>("currentActivity");
  AndroidJavaObject second = AndroidJavaClass("com.unity3d.player.UnityPlayer").GetStatic<AndroidJavaObject>("currentActivity");
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.className(), "com.unity3d.player.UnityPlayerActivity");
}

// Each act is one call or start that cannot be carried out. It must give a single warning that
// says what was wrong, leave the intent as it was and start nothing.
TEST(AndroidBridge, WhatTheStandInDoesNotKnowWarnsAndDoesNothing) {
  struct Case {
    const char* name;
    std::function<void(AndroidJavaObject& intent, AndroidJavaObject& activity)> act;
    const char* warning;
  };
  // The messages list the Java types of the arguments given, such as (int) or (String, String), so
  // a wrong call can be found from the log.
  const Case cases[] = {
      {"unknown method", [](auto& intent, auto&) { intent.Call("setSelector", "x"); }, "setSelector"},
      {"no overload", [](auto& intent, auto&) { intent.Call("setAction", 5); }, "has no overload for arguments (int)"},
      {"too many arguments", [](auto& intent, auto&) { intent.Call("setType", "a", "b"); }, "(String, String)"},
      {"start without an intent", [](auto&, auto& activity) { activity.Call("startActivity", "text"); },
       "startActivity"},
      {"start with a null intent", [](auto&, auto& activity) { activity.Call("startActivity", AndroidJavaObject()); },
       "startActivity was given null"},
      {"unknown class", [](auto&, auto&) { AndroidJavaObject("com.example.Nope").Call("run"); }, "com.example.Nope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    AndroidJavaObject intent(kIntent, "android.intent.action.SEND");
    AndroidJavaObject activity =
        AndroidJavaClass("com.unity3d.player.UnityPlayer").GetStatic<AndroidJavaObject>("currentActivity");
    // Starts after the set-up, so the lines compared below come from act alone.
    LogCapture log;
    c.act(intent, activity);
    // Exactly one line is allowed. For the unknown class this covers both making the object and
    // calling run on it.
    EXPECT_THAT(log.lines(LogLevel::Warning), ElementsAre(HasSubstr(c.warning)));
    EXPECT_EQ(intent.Call<std::string>("getAction"), "android.intent.action.SEND");
    EXPECT_THAT(w.device().android().startedIntents(), IsEmpty());
  }
}

// The warning is held back the second time but the record is not, so the transcript still shows
// each call with its own argument.
TEST(AndroidBridge, AnUnknownMethodWarnsOnceButIsRecordedEachTime) {
  World w;
  AndroidJavaObject intent(kIntent);
  LogCapture log;
  intent.Call("setSelector", "a");
  intent.Call("setSelector", "b");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_THAT(w.device().android().Transcript(),
              ElementsAre("new android.content.Intent#1()", "android.content.Intent#1.setSelector(\"a\")",
                          "android.content.Intent#1.setSelector(\"b\")"));
}

// Covers three ways of having no bridge: the World has ended, there was none to begin with, or the
// handle is null. Calls then return an empty string or a null object and warn, and must not reach
// into a World that is gone.
TEST(AndroidBridge, HandlesWithoutALiveBridgeDoNothing) {
  LogCapture log;
  AndroidJavaObject kept;
  // Optional, so that the class handle can be made inside the block, while a World exists, and
  // still be used after it.
  std::optional<AndroidJavaClass> keptClass;
  {
    World w;
    kept = AndroidJavaObject(kIntent);
    keptClass.emplace(kIntent);
    EXPECT_EQ(kept.label(), "android.content.Intent#1");
  }
  // Drops what was logged while the World lived, so the counts below belong to the stale handles.
  log.Clear();
  kept.Call("setAction", "android.intent.action.SEND");
  EXPECT_EQ(kept.Call<std::string>("getAction"), "");
  EXPECT_EQ(keptClass->GetStatic<std::string>("ACTION_SEND"), "");
  EXPECT_TRUE(keptClass->CallStatic<AndroidJavaObject>("createChooser", kept, "t").isNull());
  // One warning for each of the four calls since the log was cleared.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);

  // No World at all: handles come out null.
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  log.Clear();
  AndroidJavaObject orphan(kIntent);
  EXPECT_TRUE(orphan.isNull());
  orphan.Call("setType", "text/plain");
  // Two in all, for making the object without a World and for calling a method on the null handle.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);

  // A null handle inside a World.
  World w;
  log.Clear();
  AndroidJavaObject none;
  EXPECT_EQ(none.Call<std::string>("getAction"), "");
  EXPECT_EQ(none.label(), "null");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The World is alive, but a call on a null handle has no object to belong to and so leaves no
  // record.
  EXPECT_THAT(w.device().android().calls(), IsEmpty());
}

// Object numbers and call records belong to one bridge. Both Worlds therefore have an Intent#1,
// and the third intent is number 2 of b.
TEST(AndroidBridge, EachWorldHasItsOwnBridge) {
  World a;
  // Naming the bridge ties the handle to that World whichever one is current; without it, as for
  // third, the current World's bridge is used.
  AndroidJavaObject first(a.device().android(), kIntent);
  World b;
  AndroidJavaObject second(b.device().android(), kIntent);
  AndroidJavaObject third(kIntent);  // the newest World is current
  EXPECT_EQ(first.label(), "android.content.Intent#1");
  EXPECT_EQ(second.label(), "android.content.Intent#1");
  EXPECT_EQ(third.label(), "android.content.Intent#2");
  EXPECT_EQ(a.device().android().calls().size(), 1u);
  EXPECT_EQ(b.device().android().calls().size(), 2u);
  a.device().android().ClearRecords();
  EXPECT_THAT(a.device().android().calls(), IsEmpty());
  // first still goes to a's bridge although b is current, and it keeps its number 1 after the
  // records are cleared.
  first.Call("setType", "text/plain");  // objects stay usable after the records are cleared
  EXPECT_THAT(a.device().android().Transcript(), ElementsAre("android.content.Intent#1.setType(\"text/plain\")"));
}

}  // namespace
}  // namespace devicetest
