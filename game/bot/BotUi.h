#pragma once
// What the bot sees of the panels, as a person sees the screen: which panel is on top, where a
// button of a panel is (found by its path from the UI root, never by a fixed pixel), whether it can
// be pressed, and whether a point of the screen is free of any widget (the play field).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gs {
class Engine;
class GameObject;
class Transform;
}  // namespace gs

class BotUi {
 public:
  explicit BotUi(gs::Engine& engine) : mEngine(engine) {}

  // The topmost dialog's name, or else the base panel's; empty while no panel shows.
  std::string topPanel() const;
  std::string basePanel() const;
  int dialogCount() const;
  // The panel on top as its path from the UI root ("DialogLayer/PausePanel", "BaseLayer/Home").
  std::string topPanelPath() const;

  // The centre of the widget at `path` from the UI root when it is shown, on screen and would
  // take a press there (the topmost widget under its centre is it or one of its children).
  std::optional<gs::Vec2> pressable(const std::string& path) const;
  // Shown (active in the hierarchy), whatever covers it.
  bool shown(const std::string& path) const;
  gs::Transform* find(const std::string& path) const;
  // The screen rectangle of the widget at `path`, if it exists.
  std::optional<gs::Rect> rectOf(const std::string& path) const;
  // The paths of the buttons under `panelPath` that can be pressed now, in tree order.
  std::vector<std::string> pressableButtons(const std::string& panelPath) const;
  // True when no widget takes a press at this point: a touch there reaches the play field.
  bool fieldFree(gs::Vec2 screen) const;

 private:
  // Lays the panels out once a frame: the bot reads many rectangles and changes none.
  void layOut() const;
  gs::Engine& mEngine;
  mutable long long mLaidOutFrame = -1;
};
