#pragma once
// The launch screen: the privacy notice on the first run, then straight on to "MainMenu" on every run
// after the notice was accepted once.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace frontend {

class StartUpController : public engine::Component {
 public:
  /// The privacy notice; its accept control calls OK.
  engine::ObjectRef<engine::GameObject> PrivacypolicyPanel;
  /// The full-screen picture shown while the main menu loads.
  engine::ObjectRef<engine::GameObject> LoadingScreen;

  /// Accepts the notice ("PrivacyChecked" = 1) and goes on to the main menu.
  void OK();

  /// The scene the launch screen goes on to.
  static constexpr const char* kMainMenuScene = "MainMenu";

 protected:
  void Start() override;

 private:
  void GoToMainMenu();
};

}  // namespace frontend
