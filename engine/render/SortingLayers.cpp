/*
 * Maps layer names to fixed ids and each id to a rank in the draw order. Reordering rewrites only
 * the ranks, so ids held elsewhere stay good.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace gs {

SortingLayers::SortingLayers() : mNames{"Default"}, mRanks{0} {}

int SortingLayers::idOf(const std::string& name) {
  int id = find(name);
  if (id >= 0) return id;
  mNames.push_back(name);
  // The next free rank. Ranks stay a permutation of 0 to n - 1, which order() needs to fill each
  // slot once.
  mRanks.push_back(static_cast<int>(mRanks.size()));
  return static_cast<int>(mNames.size()) - 1;
}

int SortingLayers::find(const std::string& name) const {
  for (size_t i = 0; i < mNames.size(); ++i)
    if (mNames[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& SortingLayers::nameOf(int id) const { return mNames[valid(id) ? static_cast<size_t>(id) : 0]; }

// With Default, A and B known (ids 0, 1, 2), the list {B} gives ids 0, 2, then 1: Default gets
// rank 0, B rank 1 and A rank 2.
void SortingLayers::setOrder(const std::vector<std::string>& namesBackToFront) {
  std::vector<int> ids;
  if (std::find(namesBackToFront.begin(), namesBackToFront.end(), "Default") == namesBackToFront.end()) ids.push_back(0);
  for (const std::string& n : namesBackToFront) {
    int id = idOf(n);
    // A name listed twice keeps its first place.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  // Layers known but not listed keep their relative order after the listed ones.
  std::vector<int> rest;
  for (int id = 0; id < static_cast<int>(mNames.size()); ++id)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) rest.push_back(id);
  std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) { return mRanks[size_t(a)] < mRanks[size_t(b)]; });
  ids.insert(ids.end(), rest.begin(), rest.end());
  for (size_t r = 0; r < ids.size(); ++r) mRanks[static_cast<size_t>(ids[r])] = static_cast<int>(r);
}

std::vector<std::string> SortingLayers::order() const {
  std::vector<std::string> out(mNames.size());
  for (size_t id = 0; id < mNames.size(); ++id) out[static_cast<size_t>(mRanks[id])] = mNames[id];
  return out;
}

}  // namespace gs
