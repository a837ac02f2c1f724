/*
 * Maps SDL events to lifecycle events and hands these to the engine's systems.
 */
#include "engine/app/AppEvents.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace gs {

std::optional<AppEvent> appEventOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return AppEvent::FocusLost;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return AppEvent::FocusGained;
      // Other window events, such as a resize, have no lifecycle meaning here.
      return std::nullopt;
    case SDL_APP_WILLENTERBACKGROUND: return AppEvent::WillEnterBackground;
    case SDL_APP_DIDENTERFOREGROUND: return AppEvent::DidEnterForeground;
    // Both mean the GPU copies of the textures are gone.
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET: return AppEvent::RenderDeviceReset;
    default: return std::nullopt;
  }
}

void passAppEvent(Engine& engine, AppEvent event) {
  // Called directly because a posted event reaches listeners only in the next input phase, which
  // need not come before the next draw.
  if (event == AppEvent::RenderDeviceReset) engine.system<RenderSystem>().deviceReset();
  engine.system<AppLifecycle>().post(event);
}

}  // namespace gs
