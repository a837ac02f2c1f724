#pragma once
// The wave director's debug overlay, shown when a map sets `Istest`: a small dark panel in the
// screen's upper right corner (below the pause button) with the director's clock line and its
// latest sequence lines, newest at the bottom. It lives on a canvas of its own at the scene
// root, above the HUD, and goes with the director that made it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace gs {
class Scene;
class Text;
}  // namespace gs

class DirectorOverlay : public gs::Component {
 public:
  // Sequence lines shown at most (older ones scroll away); the clock line is always there.
  static constexpr size_t kShownLines = 6;

  // A new canvas "Canvas" at the scene root with the overlay on it.
  static DirectorOverlay* create(gs::Scene& scene);
  // lines[0] is the clock line, the rest the sequence lines, oldest first.
  void show(const std::vector<std::string>& lines);
  const std::string& shownText() const;

 private:
  gs::Text* mText = nullptr;
};
