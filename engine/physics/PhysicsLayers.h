#pragma once
// The 32 physics layers of a game: optional names and the collision matrix. One table per engine,
// read by every scene's physics world, so the game sets it once at boot.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/System.h"
#include "engine/physics/PhysicsTypes.h"

namespace gs {

class Engine;

class PhysicsLayers : public System {
 public:
  explicit PhysicsLayers(Engine& engine);
  int order() const override { return frameOrder(FramePlace::PhysicsLayers); }

  void setLayerName(int layer, const std::string& name);
  // "" for an unnamed or invalid layer.
  const std::string& layerToName(int layer) const;
  // -1 when no layer has that name.
  int nameToLayer(const std::string& name) const;
  // The mask of the named layers; unknown names are logged and left out.
  uint32_t getMask(std::initializer_list<std::string> names) const;

  // Every pair collides until told otherwise. Applies to contacts and triggers, not to queries.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;
  bool layersCollide(int a, int b) const { return (collisionMask(a) & layerBit(b)) != 0; }
  uint32_t collisionMask(int layer) const { return layerBit(layer) ? mMatrix[static_cast<size_t>(layer)] : 0u; }

  // Colliders on a query-only layer are found by queries and by kinematic and static colliders
  // (triggers, full kinematic contacts), never by dynamic bodies, and cost Box2D nothing: they
  // are not in its broad phase, so a crowd of moving hit boxes makes no pairs to reject.
  void setQueryOnly(int layer, bool queryOnly = true);
  bool isQueryOnly(int layer) const { return (mQueryOnly & layerBit(layer)) != 0; }

  // Changes whenever the matrix or a query-only layer changes, so worlds know to refilter.
  uint64_t version() const { return mVersion; }

 private:
  std::array<std::string, kLayerCount> mNames;
  std::array<uint32_t, kLayerCount> mMatrix;
  uint32_t mQueryOnly = 0;
  uint64_t mVersion = 1;
};

}  // namespace gs
