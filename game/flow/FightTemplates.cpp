/*
 * Passes template building to the engine and turns its error text into a log line, so callers need
 * only check for null.
 */
#include "game/flow/FightTemplates.h"

#include "engine/core/Log.h"
#include "engine/template/Template.h"

namespace FightTemplates {

gs::GameObject* instantiate(gs::Engine& engine, const std::string& path, gs::Transform& parent) {
  std::string error;
  gs::GameObject* root = gs::Template::instantiate(engine, path, parent, &error);
  if (!root) gs::Log::error("Template " + path + " could not be built: " + error);
  return root;
}

}  // namespace FightTemplates
