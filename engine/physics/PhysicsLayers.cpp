/*
 * Holds the layer names and a collision table with one 32-bit mask per layer. Calls that take a
 * layer check its range first; the setters log a bad one and change nothing. Changes to the table
 * or to the query-only set raise the version, while names play no part in filtering and leave it
 * alone.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

namespace gs {
namespace {
// layerToName returns a reference, so its empty result needs storage that outlives the call.
const std::string kNoName;
}

PhysicsLayers::PhysicsLayers(Engine&) {
  mMatrix.fill(kAllLayers);
  mNames[0] = "Default";
}

void PhysicsLayers::setLayerName(int layer, const std::string& name) {
  if (!layerBit(layer)) {
    Log::warning(str("PhysicsLayers.setLayerName: layer ", layer, " is outside 0-31; ", name, " is not set"));
    return;
  }
  mNames[static_cast<size_t>(layer)] = name;
}

const std::string& PhysicsLayers::layerToName(int layer) const {
  return layerBit(layer) ? mNames[static_cast<size_t>(layer)] : kNoName;
}

int PhysicsLayers::nameToLayer(const std::string& name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (mNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

uint32_t PhysicsLayers::getMask(std::initializer_list<std::string> names) const {
  uint32_t mask = 0;
  for (const auto& n : names) {
    int layer = nameToLayer(n);
    if (layer < 0) Log::warning(str("PhysicsLayers.getMask: no layer is named ", n));
    else mask |= layerBit(layer);
  }
  return mask;
}

void PhysicsLayers::ignoreLayerCollision(int a, int b, bool ignore) {
  if (!layerBit(a) || !layerBit(b)) {
    Log::warning(str("PhysicsLayers.ignoreLayerCollision: layers ", a, " and ", b, " must be within 0-31"));
    return;
  }
  auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  // Both rows change together, which keeps the table symmetric: ignoring 2 and 5 clears bit 5 of
  // row 2 and bit 2 of row 5.
  if (ignore) {
    mMatrix[ua] &= ~layerBit(b);
    mMatrix[ub] &= ~layerBit(a);
  } else {
    mMatrix[ua] |= layerBit(b);
    mMatrix[ub] |= layerBit(a);
  }
  ++mVersion;
}

void PhysicsLayers::setQueryOnly(int layer, bool queryOnly) {
  if (!layerBit(layer)) {
    Log::warning(str("PhysicsLayers.setQueryOnly: layer ", layer, " must be within 0-31"));
    return;
  }
  uint32_t before = mQueryOnly;
  if (queryOnly) mQueryOnly |= layerBit(layer);
  else mQueryOnly &= ~layerBit(layer);
  // Repeating the current setting keeps the version, so no world refilters for nothing.
  if (mQueryOnly != before) ++mVersion;
}

bool PhysicsLayers::getIgnoreLayerCollision(int a, int b) const { return !layersCollide(a, b); }

}  // namespace gs
