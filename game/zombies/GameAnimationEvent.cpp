/*
 * Splits the text of an animation event at its bars and passes four fields to the callback.
 */
#include "game/zombies/GameAnimationEvent.h"

#include <cstdlib>
#include <vector>

namespace {

int integerOr0(const std::string& s) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The whole text must be a number: "12" gives 12, but "12a" and "" give 0.
  return end && end != s.c_str() && *end == '\0' ? static_cast<int>(v) : 0;
}

}  // namespace

void GameAnimationEvent::awake() {
  onMessage("onFrameEvent", [this](const gs::Value& v) { onFrameEvent(v.asString()); });
}

void GameAnimationEvent::onFrameEvent(const std::string& param) {
  if (!onKeyFrame || param.find('|') == std::string::npos) return;
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t bar = param.find('|', from);
    fields.push_back(param.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  // Fewer than four fields raise nothing; a fifth and later ones are dropped.
  if (fields.size() < 4) return;
  onKeyFrame(fields[0], integerOr0(fields[1]), integerOr0(fields[2]), fields[3]);
}
