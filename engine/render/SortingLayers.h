#pragma once
// Named sorting layers in draw order. "Default" always exists with id 0. A name used before the
// game lists it is added at the end; ids stay the same when the order is changed.
#include <string>
#include <vector>

namespace gs {

class SortingLayers {
 public:
  SortingLayers();

  // The id of a layer, adding it at the end of the order if it is new.
  int idOf(const std::string& name);
  // The id, or -1 for a name not known.
  int find(const std::string& name) const;
  bool valid(int id) const { return id >= 0 && id < static_cast<int>(mNames.size()); }
  const std::string& nameOf(int id) const;
  // Sets the draw order, back to front. "Default" goes first unless the list places it.
  void setOrder(const std::vector<std::string>& namesBackToFront);
  std::vector<std::string> order() const;
  // Position in the draw order; lower draws first.
  int rank(int id) const { return valid(id) ? mRanks[static_cast<size_t>(id)] : 0; }

 private:
  std::vector<std::string> mNames;  // by id
  std::vector<int> mRanks;          // by id
};

}  // namespace gs
