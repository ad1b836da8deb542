#pragma once
// The share control: starts Android's send flow with a recommendation of the game (a subject and a
// text), through the Android bridge. The send intent is started as it is, without a chooser.
#include <string>

#include "core/Component.h"

namespace frontend {

class ShareApp : public engine::Component {
 public:
  /// The game's store page, the default text of the share.
  static constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.trevanix.robotshooter";

  /// The share's subject line.
  std::string subject = "Trevanix";
  /// The share's text.
  std::string body = kStoreLink;

  /// Builds a fresh send intent (plain text, subject and text) and starts it on the current activity.
  void shareText();
};

}  // namespace frontend
