/*
 * Keeps the scene's renderers, sorting groups and cameras, and draws them camera by camera. For
 * each camera, buildCamera() prepares the renderers, files the visible ones in a bucket per
 * sorting group, sorts the buckets and emits them from the root down into a draw list, which
 * render() then submits. The buckets and the draw list are reused from camera to camera, so one
 * camera is finished before the next begins.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureAtlas.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TextCache.h"

namespace gs {

namespace {
// A zombie's figure atlas is about 3 MB (824 x 883 pixels). A few spare textures cover a fight's
// deaths and spawns; more would only be held on after the fight.
constexpr size_t kSpareFigureAtlases = 8;
}  // namespace

RenderSystem::RenderSystem(Engine& engine)
    : mEngine(engine),
      mText(std::make_unique<TextCache>(engine)),
      mAtlases(std::make_unique<FigureAtlases>(kSpareFigureAtlases)) {}

RenderSystem::~RenderSystem() {
  // Components left registered get a null mSystem, so they hold no pointer to a system that is
  // gone.
  for (Renderer* r : mRenderers) r->mSystem = nullptr;
  for (SortingGroup* g : mGroups) g->mSystem = nullptr;
  for (Camera* c : mCameras) c->mSystem = nullptr;
}

void RenderSystem::stamp(SortedComponent& s) {
  // The number is given once and survives removal, so a component that is added again returns to
  // its old place among equals.
  if (!s.mSeq) s.mSeq = mNextSeq++;
}

void RenderSystem::addRenderer(Renderer* r) {
  if (r->mSystem) return;
  stamp(*r);
  r->mSystem = this;
  r->mSlot = mRenderers.size();
  mRenderers.push_back(r);
}

void RenderSystem::removeRenderer(Renderer* r) {
  if (r->mSystem != this) return;
  Renderer* last = mRenderers.back();
  // The last renderer fills the gap: removing A from A, B, C leaves C, B with C's slot now 0. The
  // list's order does not matter, because drawing sorts by key and sequence.
  mRenderers[r->mSlot] = last;
  last->mSlot = r->mSlot;
  mRenderers.pop_back();
  r->mSystem = nullptr;
}

void RenderSystem::addGroup(SortingGroup* g) {
  if (g->mSystem) return;
  stamp(*g);
  g->mSystem = this;
  mGroups.push_back(g);
}

void RenderSystem::removeGroup(SortingGroup* g) {
  if (g->mSystem != this) return;
  mGroups.erase(std::find(mGroups.begin(), mGroups.end(), g));
  g->mSystem = nullptr;
}

void RenderSystem::addCamera(Camera* c) {
  if (c->mSystem) return;
  if (!c->mSeq) c->mSeq = mNextSeq++;
  c->mSystem = this;
  // Cameras stay in sequence order, which the stable sort in render() keeps between cameras of
  // equal depth.
  auto at = std::find_if(mCameras.begin(), mCameras.end(), [&](Camera* o) { return o->mSeq > c->mSeq; });
  mCameras.insert(at, c);
}

void RenderSystem::removeCamera(Camera* c) {
  if (c->mSystem != this) return;
  mCameras.erase(std::find(mCameras.begin(), mCameras.end(), c));
  c->mSystem = nullptr;
}

RenderSystem::Unit RenderSystem::unitOf(SortedComponent& s, Renderer* r, SortingGroup* g) {
  // The layer's rank fills the high half and the order, shifted by 2^31 to be non-negative, the
  // low half. Order -1 becomes 2147483647 and order 0 becomes 2147483648, so negative orders sort
  // first and no order spills into the next layer.
  int64_t key = (static_cast<int64_t>(mLayers.rank(s.mLayerId)) << 32) + (static_cast<int64_t>(s.mOrder) + (1ll << 31));
  return {key, s.mSeq, r, g};
}

size_t RenderSystem::bucketOf(SortingGroup* g) {
  if (!g) return 0;
  // A stamp from the current pass means the group already has a bucket and an entry in its parent.
  // Groups with no visible renderer never get here and cost nothing.
  if (g->mFrameStamp == mSortPass) return g->mBucket;
  size_t idx = mUsedBuckets++;
  if (mBuckets.size() <= idx) mBuckets.emplace_back();
  else mBuckets[idx].clear();
  // The stamp and index are set before the parent is looked up. That call may grow mBuckets, so
  // buckets are passed around as indices and not as references.
  g->mFrameStamp = mSortPass;
  g->mBucket = idx;
  size_t parent = bucketOf(g->parentGroup());
  mBuckets[parent].push_back(unitOf(*g, nullptr, g));
  return idx;
}

void RenderSystem::emitBucket(size_t bucket, const DrawContext& ctx) {
  for (const Unit& u : mBuckets[bucket]) {
    // A group is drawn whole at its own place: with A at order 0, a group at 1 and B at 2, members
    // of orders -3 and 5 are both drawn between A and B.
    if (u.renderer) u.renderer->emit(ctx);
    else emitBucket(u.group->mBucket, ctx);
  }
}

int RenderSystem::buildCamera(const Camera& camera, int width, int height, DrawList& out) {
  out.reset(height);
  Rect vp = camera.pixelRect(width, height);
  out.setClip(&vp);
  DrawContext ctx{camera.worldToScreenMatrix(width, height), vp, &out};
  // A new pass number makes the groups' stamps from earlier cameras and frames out of date without
  // visiting the groups. Bucket 0 is the root, for whatever has no group.
  ++mSortPass;
  if (mBuckets.empty()) mBuckets.emplace_back();
  mBuckets[0].clear();
  mUsedBuckets = 1;
  uint32_t mask = camera.cullingMask();
  int count = 0;
  // The renderers lie all over the heap: the walk asks for the next ones' memory ahead of use,
  // first the renderer, a few steps later its transform (found through the renderer).
  constexpr size_t kAheadRenderer = 8, kAheadTransform = 4;
  // The count is taken once, so prepare() must not add or remove renderers.
  const size_t n = mRenderers.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAheadRenderer < n) {
      const Renderer* ahead = mRenderers[i + kAheadRenderer];
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->mLayerBit);
    }
    if (i + kAheadTransform < n) {
      const Transform* t = &mRenderers[i + kAheadTransform]->gameObject()->transform();
      __builtin_prefetch(t);
      __builtin_prefetch(reinterpret_cast<const char*>(t) + 64);
    }
    Renderer* r = mRenderers[i];
    if (!(mask & r->mLayerBit)) continue;
    r->mVisible = r->prepare(ctx);
    if (!r->mVisible) continue;
    // The index is fetched first because bucketOf() may move mBuckets.
    size_t b = bucketOf(r->sortingGroup());
    mBuckets[b].push_back(unitOf(*r, r, nullptr));
    ++count;
  }
  // std::sort does not keep equal items in order; the sequence number settles ties the same way
  // each frame. Renderers and groups draw it from one counter, so they do not tie with each other
  // either.
  auto before = [](const Unit& a, const Unit& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; };
  for (size_t i = 0; i < mUsedBuckets; ++i) std::sort(mBuckets[i].begin(), mBuckets[i].end(), before);
  emitBucket(0, ctx);
  return count;
}

void RenderSystem::deviceReset() { RenderDevices::contentsLost(); }

void RenderSystem::render(SDL_Renderer* renderer, int width, int height) {
  // Runs ahead of the early return, so the text cache sees a new frame even when nothing can be
  // drawn.
  mText->beginFrame();
  mStats = {};
  if (!renderer || width <= 0 || height <= 0) return;
  std::vector<Camera*> order = mCameras;
  std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  for (Camera* cam : order) {
    Rect vp = cam->pixelRect(width, height);
    if (vp.width <= 0 || vp.height <= 0) continue;
    if (cam->clearFlags() == Camera::ClearFlags::SolidColor) {
      Color32 bg = Color32::from(cam->backgroundColor());
      SDL_BlendMode mode;
      SDL_GetRenderDrawBlendMode(renderer, &mode);
      // Without blending the background replaces what is there, even when its alpha is below 1.
      // The renderer's former mode is put back afterwards.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
      // Viewports count y from the bottom and SDL from the top: in a 600 high target, the lower
      // half (y 0 to 300) starts at 300.
      SDL_FRect r{vp.x, static_cast<float>(height) - vp.yMax(), vp.width, vp.height};
      SDL_RenderFillRectF(renderer, &r);
      SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    // Counts add up over the cameras, so a renderer seen by two of them counts twice.
    mStats.renderers += buildCamera(*cam, width, height, mList);
    DrawStats ds = mList.submit(renderer);
    mList.reset(height);  // lets go of the textures drawn, so those of figures that left can be reused
    ++mStats.cameras;
    mStats.batches += ds.batches;
    mStats.triangles += ds.triangles;
  }
}

}  // namespace gs
