/*
 * Works out the frame-limit wait and hands over each fullscreen request once.
 */
#include "engine/app/DisplayControl.h"

namespace gs {

double DisplayControl::waitSeconds(int framesPerSecond, double busySeconds) {
  if (framesPerSecond <= 0) return 0;
  // At 50 frames and 0.015 s busy, 0.005 s remains.
  const double wait = 1.0 / framesPerSecond - busySeconds;
  return wait > 0 ? wait : 0;
}

std::optional<bool> DisplayControl::takeFullscreenRequest() {
  std::optional<bool> request = mRequest;
  mRequest.reset();
  return request;
}

}  // namespace gs
