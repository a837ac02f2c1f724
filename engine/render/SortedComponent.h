#pragma once
// What renderers and sorting groups share: a sorting layer (by name or id) and an order in it.
#include <string>

#include "engine/core/GameObject.h"  // completes the types Component.h leaves open

namespace gs {

class RenderSystem;

class SortedComponent : public Component {
 public:
  const std::string& sortingLayerName() const;
  // A name not yet in the layer list is added at its end.
  void setSortingLayerName(const std::string& name);
  int sortingLayerID() const { return mLayerId; }
  // An id that names no layer falls back to "Default".
  void setSortingLayerID(int id);
  int sortingOrder() const { return mOrder; }
  void setSortingOrder(int order) { mOrder = order; }

 protected:
  RenderSystem& renderSystem() const;

 private:
  friend class RenderSystem;
  int mLayerId = 0;
  int mOrder = 0;
  uint64_t mSeq = 0;  // creation order, given when first enabled
};

}  // namespace gs
