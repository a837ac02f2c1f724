/*
 * Stores a component's sorting layer as an id, turning names into ids and back through the layer
 * table of the engine's render system.
 */
#include "engine/render/SortedComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace gs {

RenderSystem& SortedComponent::renderSystem() const { return engine().system<RenderSystem>(); }

const std::string& SortedComponent::sortingLayerName() const {
  return renderSystem().sortingLayers().nameOf(mLayerId);
}

void SortedComponent::setSortingLayerName(const std::string& name) {
  mLayerId = renderSystem().sortingLayers().idOf(name);
}

void SortedComponent::setSortingLayerID(int id) {
  if (!renderSystem().sortingLayers().valid(id)) {
    Log::warning(str("Renderer: sorting layer id ", id, " is not defined; ", gameObject()->name(), " uses Default"));
    // Id 0 is the fallback, so an id the table doesn't know is never stored here.
    id = 0;
  }
  mLayerId = id;
}

}  // namespace gs
