#pragma once
// Where window and system events become the engine's app lifecycle events.
#include <optional>

#include "engine/core/AppLifecycle.h"

union SDL_Event;

namespace gs {

class Engine;

// The lifecycle event an SDL event stands for, if any: focus lost and gained, will enter the
// background and did enter the foreground, render device and render targets reset.
std::optional<AppEvent> appEventOf(const SDL_Event& event);

// Hands an event to the engine: a lost render device has its textures uploaded again before the
// next frame draws, and listeners hear of it in the next input phase.
void passAppEvent(Engine& engine, AppEvent event);

}  // namespace gs
