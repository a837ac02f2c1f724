#pragma once
// The relay through which animation clips call back into code: a clip event "onFrameEvent" with
// the text "<clip number>|<frame>|<frame count>|<step>" raises `onKeyFrame` with the four fields.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class GameAnimationEvent : public gs::Component {
 public:
  using KeyFrame = std::function<void(const std::string& aniName, int frameIndex, int frameCount, const std::string& param)>;
  // Wired by the template that carries the relay; cleared with it.
  KeyFrame onKeyFrame;

  void onFrameEvent(const std::string& param);

 protected:
  void awake() override;
};
