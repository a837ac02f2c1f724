/*
 * Walks the object tree of each root canvas twice over: paintNode() draws it and hitNode()
 * collects the graphics under a point. Both visit nodes in the same order and carry the state
 * inherited from parent groups down as arguments, so a change to the order in one must be made in
 * the other. canvases() chooses and sorts the roots for all of it. Painting and hit tests use the
 * layout left by the last prepare(), which render() runs first.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"

namespace gs {
namespace {

// The search starts at the parent, so a canvas does not find itself. A nested canvas is left out
// of the root list because the walk of the outer canvas already reaches its graphics; listing it
// would draw them twice.
bool isRootCanvas(Canvas* c) {
  Transform* p = c->transform().parent();
  return !p || !p->gameObject().getComponentInParent<Canvas>();
}

CanvasGroup* enabledGroup(const GameObject& go) {
  for (auto* g : go.getComponents<CanvasGroup>())
    if (g->enabled()) return g;
  return nullptr;
}

RectMask2D* enabledMask(const GameObject& go) {
  for (auto* m : go.getComponents<RectMask2D>())
    if (m->enabled()) return m;
  return nullptr;
}

// activeSelf() is enough here because an inactive parent has already ended the walk. Group alphas
// multiply on the way down: 0.5 inside 0.5 paints at 0.25.
void paintNode(GameObject& go, float alpha, UIPaint& p) {
  if (!go.activeSelf() || go.isDestroyed()) return;
  if (CanvasGroup* g = enabledGroup(go)) alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
  if (alpha <= 0) return;
  // The UIPaint is shared by the whole walk and a previous sibling's subtree may have changed its
  // alpha, so each node sets it again before painting.
  p.alpha = alpha;
  for (const auto& c : go.components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && c->enabled()) gr->paint(p);
  // The clip is pushed after the node's own graphics, so a mask cuts its children but not itself.
  // Each push needs its pop before the next sibling is painted.
  RectMask2D* mask = enabledMask(go);
  if (mask) p.painter.pushClip(mask->clipRect());
  for (Transform* child : go.transform().children()) paintNode(child->gameObject(), alpha, p);
  if (mask) p.painter.popClip();
}

void hitNode(GameObject& go, bool blocks, Canvas* canvas, Vec2 pos, std::vector<UIRaycastHit>& out) {
  if (!go.activeSelf() || go.isDestroyed()) return;
  if (CanvasGroup* g = enabledGroup(go)) blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
  // When blocking is off, only this node's graphics are skipped. The walk goes on, since a group
  // further down may ignore its parents and block again.
  if (blocks) {
    for (const auto& c : go.components()) {
      auto* gr = dynamic_cast<Graphic*>(c.get());
      if (gr && c->enabled() && gr->raycastTarget() && gr->hitTest(pos)) out.push_back({gr, &go, canvas});
    }
  }
  // Children outside the mask are not drawn there, so they cannot be hit there either; the node's
  // own graphics were tested above, as they are not clipped.
  if (RectMask2D* mask = enabledMask(go); mask && !mask->contains(pos)) return;
  for (Transform* child : go.transform().children()) hitNode(child->gameObject(), blocks, canvas, pos, out);
}

}  // namespace

UISystem::UISystem(Engine& engine) : mEngine(engine) {}

// Adding a canvas again changes nothing, so it keeps its place among canvases of equal sorting
// order.
void UISystem::addCanvas(Canvas* canvas) {
  for (const auto& c : mCanvases)
    if (c.get() == canvas) return;
  mCanvases.emplace_back(canvas);
}

// Also clears out references whose canvas is already gone.
void UISystem::removeCanvas(Canvas* canvas) {
  mCanvases.erase(std::remove_if(mCanvases.begin(), mCanvases.end(),
                                 [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; }),
                  mCanvases.end());
}

std::vector<Canvas*> UISystem::canvases() const {
  std::vector<Canvas*> out;
  for (const auto& c : mCanvases)
    if (c && c->isActiveAndEnabled() && isRootCanvas(c.get())) out.push_back(c.get());
  // The sort must be stable: equal sorting orders keep the order in which the canvases were added.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

void UISystem::prepare(int width, int height) {
  // canvases() returns a separate list, so a layout pass that adds or removes canvases does not
  // disturb this loop. Each canvas is fitted first, because its layout depends on the fitted size.
  for (Canvas* c : canvases()) {
    c->fitToScreen(width, height);
    rebuildLayout(*c->gameObject());
  }
}

void UISystem::prepare() { prepare(mEngine.screenWidth(), mEngine.screenHeight()); }

std::vector<UIRaycastHit> UISystem::raycastAll(Vec2 screen) const {
  std::vector<UIRaycastHit> hits;
  for (Canvas* c : canvases()) hitNode(*c->gameObject(), true, c, screen, hits);
  // Hits were gathered in draw order, so reversing them puts the topmost graphic first, across
  // canvases too.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool UISystem::hitsAnything(Vec2 screen) const { return !raycastAll(screen).empty(); }

void UISystem::paint(ScreenPainter& painter) {
  for (Canvas* c : canvases()) {
    UIPaint p{painter, 1.0f, c->scaleFactor()};
    paintNode(*c->gameObject(), 1.0f, p);
  }
}

void UISystem::render(SDL_Renderer* renderer, int width, int height) {
  if (canvases().empty()) return;
  prepare(width, height);
  ScreenPainter painter(mEngine.system<RenderSystem>(), renderer, width, height);
  paint(painter);
}

}  // namespace gs
