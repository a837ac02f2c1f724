#pragma once
// Where frames are drawn and where window events come from.
#include <memory>

struct SDL_Renderer;

namespace gs {

class Engine;
struct AppOptions;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool ok() const = 0;
  virtual SDL_Renderer* renderer() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Reads window events into the engine's input; returns false when the window was closed.
  virtual bool pollEvents(Engine& engine) = 0;
  virtual void present() = 0;
  // Seconds since the previous call (headless: the fixed frame time).
  virtual float frameTime() = 0;
};

std::unique_ptr<Backend> makeWindowBackend(const AppOptions& options);
std::unique_ptr<Backend> makeHeadlessBackend(const AppOptions& options);

}  // namespace gs
