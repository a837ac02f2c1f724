#pragma once
// Draws the world: for every enabled camera, in increasing depth, it clears the camera's viewport
// (unless told not to), collects the enabled renderers the camera sees, sorts them and submits
// their triangles. Sort order: sorting layer, then sorting group (a group sorts as one unit by
// its own layer and order), then order in layer, then creation order.
//
// The UI draws after it (a system with a higher order()) through ScreenPainter.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

namespace gs {

class Engine;
class FigureAtlases;
class Camera;
class Renderer;
class SortingGroup;
class SortedComponent;
class TextCache;
struct DrawContext;

struct RenderStats {
  int cameras = 0;
  int renderers = 0;  // drawn, summed over cameras
  int batches = 0;
  int triangles = 0;
};

class RenderSystem : public System {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  int order() const override { return frameOrder(FramePlace::Render); }
  void render(SDL_Renderer* renderer, int width, int height) override;
  // The render device was lost or reset: every texture's GPU copy is uploaded again before it
  // is next drawn.
  void deviceReset();

  Engine& engine() const { return mEngine; }
  SortingLayers& sortingLayers() { return mLayers; }
  TextCache& text() { return *mText; }
  // Where figures get their atlases and give them back.
  FigureAtlases& figureAtlases() { return *mAtlases; }
  // Enabled cameras in the order they were first enabled.
  const std::vector<Camera*>& cameras() const { return mCameras; }
  int rendererCount() const { return static_cast<int>(mRenderers.size()); }
  const RenderStats& lastFrame() const { return mStats; }

  // One camera's draw list for an output of that size: collect, cull, sort and make the vertices.
  // Returns how many renderers went in. render() uses it; benchmarks time it on its own.
  int buildCamera(const Camera& camera, int width, int height, DrawList& out);

  // Bumped when every cached sorting group must be forgotten (a group destroyed without being
  // disabled); renderers and groups compare it to the version their cache was made at.
  uint64_t groupVersion() const { return mGroupVersion; }
  void groupsChanged() { ++mGroupVersion; }

 private:
  friend class Renderer;
  friend class SortingGroup;
  friend class Camera;
  void addRenderer(Renderer* r);
  void removeRenderer(Renderer* r);
  void addGroup(SortingGroup* g);
  void removeGroup(SortingGroup* g);
  void addCamera(Camera* c);
  void removeCamera(Camera* c);
  void stamp(SortedComponent& s);

  // One entry of a sort bucket: a renderer or a nested group.
  struct Unit {
    int64_t key;  // layer rank and order
    uint64_t seq;
    Renderer* renderer;
    SortingGroup* group;
  };
  Unit unitOf(SortedComponent& s, Renderer* r, SortingGroup* g);
  size_t bucketOf(SortingGroup* g);
  void emitBucket(size_t bucket, const DrawContext& ctx);

  Engine& mEngine;
  SortingLayers mLayers;
  std::unique_ptr<TextCache> mText;
  std::unique_ptr<FigureAtlases> mAtlases;
  std::vector<Renderer*> mRenderers;
  std::vector<Camera*> mCameras;
  std::vector<SortingGroup*> mGroups;
  uint64_t mNextSeq = 1;
  uint64_t mGroupVersion = 1;
  uint64_t mSortPass = 0;
  std::vector<std::vector<Unit>> mBuckets;  // 0: outside any group
  size_t mUsedBuckets = 0;
  DrawList mList;
  RenderStats mStats;
};

}  // namespace gs
