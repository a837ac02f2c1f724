#pragma once
// What a phone host tells the game about the app, done by the desktop: the window losing focus
// pauses and regaining it resumes (while the preference "pauseOnFocusLoss" is 1, the default),
// going to the background pauses, coming back resumes, and the end of the program sends "Exit"
// at once, so the game writes its save before anything is torn down.
#include "engine/core/AppLifecycle.h"
#include "engine/core/Component.h"

namespace gs {

class HostAppEvents : public Component {
 public:
  static constexpr const char* kPauseOnFocusLoss = "pauseOnFocusLoss";

 protected:
  void awake() override;

 private:
  void onAppEvent(AppEvent event);
};

}  // namespace gs
