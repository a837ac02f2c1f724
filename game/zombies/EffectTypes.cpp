/*
 * Registers the three gore components with the engine's type table, with readers that fill the
 * chunks' throw values and pictures from template fields.
 */
#include "game/zombies/EffectTypes.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/template/ComponentTypes.h"
#include "engine/template/TemplateFields.h"
#include "game/zombies/Meat.h"
#include "game/zombies/Meat2.h"
#include "game/zombies/Particle.h"

namespace EffectTypes {

namespace {
std::vector<std::shared_ptr<gs::Sprite>> sprites(gs::TemplateFields& f, const char* key) {
  std::vector<std::shared_ptr<gs::Sprite>> out;
  // Paths that don't load are skipped, so the list can be shorter than the template's, or empty.
  for (const std::string& path : f.texts(key))
    if (auto s = f.resources().load<gs::Sprite>(path)) out.push_back(std::move(s));
  return out;
}

void readThrow(Meat& m, gs::TemplateFields& f) {
  // The member's present value is the fallback, so a template names only what differs.
  m.minX = f.number("minX", m.minX);
  m.maxY = f.number("maxY", m.maxY);
  m.landLow = f.number("landLow", m.landLow);
  m.landHigh = f.number("landHigh", m.landHigh);
  m.meatSpri = sprites(f, "meatSpri");
}
}  // namespace

void registerAll(gs::Engine& engine) {
  auto& types = engine.system<gs::ComponentTypes>();
  // "Meat" stands for all three, which makes a second call do nothing.
  if (types.has("Meat")) return;
  types.add<Meat>("Meat", [](Meat& m, gs::TemplateFields& f) {
    readThrow(m, f);
    m.meatSpri2 = sprites(f, "meatSpri2");
  });
  types.add<Meat2>("Meat2", [](Meat2& m, gs::TemplateFields& f) { readThrow(m, f); });
  types.add<Particle>("Particle");
}

}  // namespace EffectTypes
