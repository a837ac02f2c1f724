// The UI widgets of template nodes: the fields a node's widget may give and what they set.
#include "engine/core/Engine.h"
#include "engine/template/ComponentTypes.h"
#include "engine/template/TemplateBuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/i18n/LocalizedText.h"

namespace gs::tpl {
namespace {

// The index of a name is cast straight to TextAnchor, so the order here must follow that enum.
// Names run row by row from the top: "middleCenter" is 3 + 1 = 4 and "lowerRight" is 8.
constexpr std::initializer_list<const char*> kAnchors = {"upperLeft", "upperCenter", "upperRight",
                                                         "middleLeft", "middleCenter", "middleRight",
                                                         "lowerLeft", "lowerCenter", "lowerRight"};
// Shared by the slider and the scrollbar. The index is cast to SliderDirection, so "bottomToTop"
// becomes 2 and the order has to stay that of the enum.
constexpr std::initializer_list<const char*> kDirections = {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"};

// The keys readSelectable reads, spliced into the checkKeys list of each widget that calls it. A
// key newly read there must be named here too, so that the check knows it.
#define GS_SELECTABLE_KEYS "interactable", "target", "transition", "colors"

// Applies the fields that button, toggle, slider, scrollbar and dropdown have in common. Each of
// those readers calls it right after adding its component and before reading its own fields. Plain
// values are set at once; the target graphic is a path to another node, so it is put off until the
// tree is built.
void readSelectable(Builder& b, GameObject& go, Selectable& s, const Json& spec) {
  s.setInteractable(b.flag(spec, "interactable", true, go));
  // The fallback index 1 is "colorTint", so a widget that gives no transition still tints.
  s.setTransition(static_cast<SelectableTransition>(b.choice(spec, "transition", {"none", "colorTint"}, 1, go)));
  if (spec.contains("colors")) {
    const Json& c = spec["colors"];
    b.checkKeys(c, {"normal", "highlighted", "pressed", "disabled", "multiplier", "fade"}, go, "\"colors\"");
    // A fresh ColorBlock supplies the fallback for each field, so a partial "colors" works: one
    // that gives only "pressed" changes that colour and leaves the other five values at their
    // defaults. Without "colors" at all, setColors is not called.
    ColorBlock cb;
    cb.normal = b.color(c, "normal", cb.normal, go);
    cb.highlighted = b.color(c, "highlighted", cb.highlighted, go);
    cb.pressed = b.color(c, "pressed", cb.pressed, go);
    cb.disabled = b.color(c, "disabled", cb.disabled, go);
    cb.colorMultiplier = b.number(c, "multiplier", cb.colorMultiplier, go);
    cb.fadeDuration = b.number(c, "fade", cb.fadeDuration, go);
    s.setColors(cb);
  }
  // When the field is absent, setTargetGraphic is not called and the component keeps whatever
  // target it has.
  if (spec.contains("target")) {
    std::string path = b.text(spec, "target", "", go);
    // The callback runs after this function has returned, when the component may already be gone,
    // so it holds a Ref and tests it before touching go. The path is copied, but the builder and
    // the object are captured by reference and must outlive the callback. The other readers follow
    // the same pattern.
    Ref<Selectable> ref(&s);
    b.later([&b, &go, ref, path] {
      if (Selectable* sel = ref.get()) sel->setTargetGraphic(b.resolveComponent<Graphic>(go, path, "target"));
    });
  }
}

}  // namespace

// Adds an Image and sets every property, using the fallbacks written here rather than the
// component's own. A change of the defaults inside Image therefore does not reach images made from
// templates.
void readImage(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"sprite", "color", "type", "fillMethod", "fillOrigin", "fillAmount", "clockwise", "fillCenter",
                     "preserveAspect", "borderScale", "raycastTarget", "nativeSize", "enabled"},
              go, "\"image\"");
  auto* img = go.addComponent<Image>(b.sprite(spec, "sprite", go));
  img->setColor(b.color(spec, "color", Color::white(), go));
  img->setType(static_cast<ImageType>(b.choice(spec, "type", {"simple", "sliced", "filled"}, 0, go)));
  // The fallback index 4 is "radial360". It is set whatever the type is, so switching the image to
  // filled later starts from a full radial fill.
  img->setFillMethod(static_cast<FillMethod>(
      b.choice(spec, "fillMethod", {"horizontal", "vertical", "radial90", "radial180", "radial360"}, 4, go)));
  img->setFillOrigin(b.integer(spec, "fillOrigin", 0, go));
  img->setFillAmount(b.number(spec, "fillAmount", 1, go));
  img->setFillClockwise(b.flag(spec, "clockwise", true, go));
  img->setFillCenter(b.flag(spec, "fillCenter", true, go));
  img->setPreserveAspect(b.flag(spec, "preserveAspect", false, go));
  img->setBorderScale(b.number(spec, "borderScale", 1, go));
  img->setRaycastTarget(b.flag(spec, "raycastTarget", true, go));
  img->setEnabled(b.flag(spec, "enabled", true, go));
  // This is an action, not a stored setting, so it runs last, once the sprite, type and border
  // scale are in place.
  if (b.flag(spec, "nativeSize", false, go)) img->setNativeSize();
}

// Adds a Text, and a LocalizedText beside it when a key is given. The raycast default is false
// here, the opposite of readImage, so a label takes part in pointer hits only when the template
// asks for it.
void readText(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"text", "key", "font", "size", "color", "align", "bold", "wrap", "truncate", "raycastTarget", "enabled"},
              go, "\"text\"");
  auto* t = go.addComponent<Text>(b.text(spec, "text", "", go));
  t->setFont(b.font(spec, "font", go));
  // The fallback is the new component's own size, so the default size is kept in one place, in
  // Text.
  t->setFontSize(b.integer(spec, "size", t->fontSize(), go));
  t->setColor(b.color(spec, "color", Color::black(), go));
  t->setAlignment(static_cast<TextAnchor>(b.choice(spec, "align", kAnchors, 0, go)));
  t->setBold(b.flag(spec, "bold", false, go));
  // Two flags stand for the two overflow modes. With neither given, lines wrap at the width and
  // the text may run past the height.
  t->setHorizontalOverflow(b.flag(spec, "wrap", true, go) ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
  t->setVerticalOverflow(b.flag(spec, "truncate", false, go) ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow);
  t->setRaycastTarget(b.flag(spec, "raycastTarget", false, go));
  t->setEnabled(b.flag(spec, "enabled", true, go));
  // An absent key and an empty one are treated alike: no LocalizedText is added and the literal
  // text stays.
  std::string key = b.text(spec, "key", "", go);
  if (!key.empty()) go.addComponent<LocalizedText>(key);
}

// A button needs only the shared selectable fields and its click calls.
void readButton(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {GS_SELECTABLE_KEYS, "onClick"}, go, "\"button\"");
  auto* btn = go.addComponent<Button>();
  readSelectable(b, go, *btn, spec);
  Calls calls = b.bindings(spec, "onClick", go, "button onClick");
  // The listener owns a copy of the calls, so it does not depend on the JSON or on this function's
  // locals when a click comes much later. No listener is added for an empty list. A click carries
  // no value, hence the empty Value.
  if (!calls.empty()) btn->onClick().addListener([calls] { callAll(calls, Value()); });
}

// Adds a Toggle in three stages: its state now, its graphic and group once the tree exists, and
// its change calls as a listener that passes the new state on.
void readToggle(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {GS_SELECTABLE_KEYS, "isOn", "graphic", "group", "onValueChanged"}, go, "\"toggle\"");
  auto* tg = go.addComponent<Toggle>();
  readSelectable(b, go, *tg, spec);
  // The starting state is set without notifying, so building a template does not count as a change
  // of value.
  tg->setIsOnWithoutNotify(b.flag(spec, "isOn", false, go));
  std::string graphic = b.text(spec, "graphic", "", go);
  std::string group = b.text(spec, "group", "", go);
  Ref<Toggle> ref(tg);
  // Either path may point to a node that is built after this one, so both wait. Each is resolved
  // only when it was given; an empty string means the field was left out.
  b.later([&b, &go, ref, graphic, group] {
    Toggle* t = ref.get();
    if (!t) return;
    if (!graphic.empty()) t->setGraphic(b.resolveComponent<Graphic>(go, graphic, "graphic"));
    if (!group.empty()) t->setGroup(b.resolveComponent<ToggleGroup>(go, group, "group"));
  });
  Calls calls = b.bindings(spec, "onValueChanged", go, "toggle onValueChanged");
  if (!calls.empty()) tg->onValueChanged().addListener([calls](bool on) { callAll(calls, Value(on)); });
}

// Toggles join this group from their own side, through their "group" path. Those paths are
// resolved after the tree is built, so the group's node may come before or after its toggles.
void readToggleGroup(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"allowSwitchOff"}, go, "\"toggleGroup\"");
  go.addComponent<ToggleGroup>()->setAllowSwitchOff(b.flag(spec, "allowSwitchOff", false, go));
}

// Adds a Slider. The order matters: direction and range first, then the value, whose fallback is
// taken from the range.
void readSlider(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {GS_SELECTABLE_KEYS, "min", "max", "value", "wholeNumbers", "direction", "fill", "handle", "onValueChanged"},
              go, "\"slider\"");
  auto* s = go.addComponent<Slider>();
  readSelectable(b, go, *s, spec);
  s->setDirection(static_cast<SliderDirection>(b.choice(spec, "direction", kDirections, 0, go)));
  s->setMinValue(b.number(spec, "min", 0, go));
  s->setMaxValue(b.number(spec, "max", 1, go));
  s->setWholeNumbers(b.flag(spec, "wholeNumbers", false, go));
  // Read after "min" because the fallback is the slider's current minimum: with "min" 10, "max" 20
  // and no "value", it starts at 10 rather than 0. Like the toggle, it does not notify.
  s->setValueWithoutNotify(b.number(spec, "value", s->minValue(), go));
  std::string fill = b.text(spec, "fill", "", go), handle = b.text(spec, "handle", "", go);
  Ref<Slider> ref(s);
  // The fill and the handle are independent, so a slider may have either, both or neither.
  b.later([&b, &go, ref, fill, handle] {
    Slider* sl = ref.get();
    if (!sl) return;
    if (!fill.empty()) sl->setFillRect(b.resolveComponent<RectTransform>(go, fill, "fill"));
    if (!handle.empty()) sl->setHandleRect(b.resolveComponent<RectTransform>(go, handle, "handle"));
  });
  Calls calls = b.bindings(spec, "onValueChanged", go, "slider onValueChanged");
  if (!calls.empty()) s->onValueChanged().addListener([calls](float v) { callAll(calls, Value(v)); });
}

// Works like readSlider but without a range: the value falls back to 0, and the size and step
// count take the place of "min" and "max".
void readScrollbar(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {GS_SELECTABLE_KEYS, "value", "size", "steps", "direction", "handle", "onValueChanged"}, go,
              "\"scrollbar\"");
  auto* s = go.addComponent<Scrollbar>();
  readSelectable(b, go, *s, spec);
  s->setDirection(static_cast<SliderDirection>(b.choice(spec, "direction", kDirections, 0, go)));
  s->setSize(b.number(spec, "size", 0.2f, go));
  s->setNumberOfSteps(b.integer(spec, "steps", 0, go));
  s->setValueWithoutNotify(b.number(spec, "value", 0, go));
  std::string handle = b.text(spec, "handle", "", go);
  Ref<Scrollbar> ref(s);
  b.later([&b, &go, ref, handle] {
    // The Ref is tested first, so nothing is resolved for a scrollbar that is gone or that named
    // no handle.
    if (Scrollbar* sb = ref.get(); sb && !handle.empty())
      sb->setHandleRect(b.resolveComponent<RectTransform>(go, handle, "handle"));
  });
  Calls calls = b.bindings(spec, "onValueChanged", go, "scrollbar onValueChanged");
  if (!calls.empty()) s->onValueChanged().addListener([calls](float v) { callAll(calls, Value(v)); });
}

// Adds a ScrollRect, which ties together up to four other nodes: the required content, and an
// optional viewport and two scrollbars. All four are given as paths and joined after the tree is
// built.
void readScrollRect(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"content", "viewport", "horizontal", "vertical", "movement", "elasticity", "inertia", "deceleration",
                     "horizontalScrollbar", "verticalScrollbar", "onValueChanged"},
              go, "\"scrollRect\"");
  auto* s = go.addComponent<ScrollRect>();
  s->setHorizontal(b.flag(spec, "horizontal", true, go));
  s->setVertical(b.flag(spec, "vertical", true, go));
  // The fallback index 1 is "elastic"; the elasticity below is set for the other movements too.
  s->setMovementType(static_cast<ScrollMovement>(b.choice(spec, "movement", {"unrestricted", "elastic", "clamped"}, 1, go)));
  s->setElasticity(b.number(spec, "elasticity", 0.1f, go));
  s->setInertia(b.flag(spec, "inertia", true, go));
  s->setDecelerationRate(b.number(spec, "deceleration", 0.135f, go));
  std::string content = b.text(spec, "content", "", go), viewport = b.text(spec, "viewport", "", go);
  std::string hbar = b.text(spec, "horizontalScrollbar", "", go), vbar = b.text(spec, "verticalScrollbar", "", go);
  // Checked while reading, so the error comes before the rest of the tree is built, and the
  // callback below can resolve the content without testing for an empty path.
  if (content.empty()) b.fail(go, "\"scrollRect\" needs its \"content\"");
  Ref<ScrollRect> ref(s);
  b.later([&b, &go, ref, content, viewport, hbar, vbar] {
    ScrollRect* sr = ref.get();
    if (!sr) return;
    sr->setContent(b.resolveComponent<RectTransform>(go, content, "content"));
    if (!viewport.empty()) sr->setViewport(b.resolveComponent<RectTransform>(go, viewport, "viewport"));
    if (!hbar.empty()) sr->setHorizontalScrollbar(b.resolveComponent<Scrollbar>(go, hbar, "horizontalScrollbar"));
    if (!vbar.empty()) sr->setVerticalScrollbar(b.resolveComponent<Scrollbar>(go, vbar, "verticalScrollbar"));
  });
  Calls calls = b.bindings(spec, "onValueChanged", go, "scrollRect onValueChanged");
  // The scroll position has two parts, so the calls receive it as a list, x first and then y.
  if (!calls.empty()) s->onValueChanged().addListener([calls](Vec2 p) { callAll(calls, Value::list(p.x, p.y)); });
}

// Adds a Dropdown. The options go in before the value, which is an index into them; the caption
// text and image are other nodes and are joined later.
void readDropdown(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {GS_SELECTABLE_KEYS, "options", "value", "caption", "captionImage", "itemHeight", "listSprite",
                     "listColor", "itemSprite", "itemColor", "selectedColor", "itemTextColor", "onValueChanged"},
              go, "\"dropdown\"");
  auto* d = go.addComponent<Dropdown>();
  readSelectable(b, go, *d, spec);
  std::vector<DropdownOption> options;
  if (spec.contains("options")) {
    const Json& list = spec["options"];
    if (!list.is_array()) b.fail(go, "\"options\" must be a list");
    for (const auto& o : list) {
      // A bare string is short for an option with text and no picture, and both forms may be mixed
      // in one list: ["Low", {"text": "High", "image": "..."}] gives two options, the first with a
      // null sprite.
      if (o.is_string()) {
        options.push_back({o.get<std::string>(), nullptr});
        continue;
      }
      b.checkKeys(o, {"text", "image"}, go, "an option");
      options.push_back({b.text(o, "text", "", go), b.sprite(o, "image", go)});
    }
  }
  d->setOptions(std::move(options));
  d->setValueWithoutNotify(b.integer(spec, "value", 0, go));
  // The fallback is the dropdown's own height, so leaving the field out changes nothing.
  d->setItemHeight(b.number(spec, "itemHeight", d->itemHeight(), go));
  d->setListSprite(b.sprite(spec, "listSprite", go));
  d->setItemSprite(b.sprite(spec, "itemSprite", go));
  // These four colours are set only when present, which leaves the dropdown's own defaults in
  // force otherwise. The empty fallback is there because the getter needs one.
  if (spec.contains("listColor")) d->setListColor(b.color(spec, "listColor", {}, go));
  if (spec.contains("itemColor")) d->setItemColor(b.color(spec, "itemColor", {}, go));
  if (spec.contains("selectedColor")) d->setSelectedItemColor(b.color(spec, "selectedColor", {}, go));
  if (spec.contains("itemTextColor")) d->setItemTextColor(b.color(spec, "itemTextColor", {}, go));
  std::string caption = b.text(spec, "caption", "", go), captionImage = b.text(spec, "captionImage", "", go);
  Ref<Dropdown> ref(d);
  b.later([&b, &go, ref, caption, captionImage] {
    Dropdown* dd = ref.get();
    if (!dd) return;
    if (!caption.empty()) dd->setCaptionText(b.resolveComponent<Text>(go, caption, "caption"));
    if (!captionImage.empty()) dd->setCaptionImage(b.resolveComponent<Image>(go, captionImage, "captionImage"));
  });
  Calls calls = b.bindings(spec, "onValueChanged", go, "dropdown onValueChanged");
  if (!calls.empty()) d->onValueChanged().addListener([calls](int v) { callAll(calls, Value(v)); });
}

// One "layout" key covers three components, picked by "type". The list of allowed keys is the
// union for all three, while each branch reads only those of its own kind; alignment and padding
// are common and are applied at the end through the base pointer.
void readLayout(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"type", "spacing", "padding", "childAlignment", "controlWidth", "controlHeight", "expandWidth",
                     "expandHeight", "reverse", "cellSize", "startCorner", "startAxis", "constraint", "constraintCount"},
              go, "\"layout\"");
  // The choices give 0, 1 or 2, so the fallback -1 can only mean that the type was left out, and
  // that is an error since there is no sensible default.
  int type = b.choice(spec, "type", {"horizontal", "vertical", "grid"}, -1, go);
  if (type < 0) b.fail(go, "\"layout\" needs a \"type\": \"horizontal\", \"vertical\" or \"grid\"");
  LayoutGroup* group = nullptr;
  if (type == 2) {
    auto* g = go.addComponent<GridLayoutGroup>();
    g->setCellSize(b.vec2(spec, "cellSize", g->cellSize(), go));
    // "spacing" is read as a pair here, one gap for each axis, but as a single number for the
    // horizontal and vertical layouts below, which have one direction only.
    g->setSpacing(b.vec2(spec, "spacing", {}, go));
    g->setStartCorner(static_cast<GridLayoutGroup::Corner>(
        b.choice(spec, "startCorner", {"upperLeft", "upperRight", "lowerLeft", "lowerRight"}, 0, go)));
    g->setStartAxis(static_cast<GridLayoutGroup::Axis>(b.choice(spec, "startAxis", {"horizontal", "vertical"}, 0, go)));
    g->setConstraint(static_cast<GridLayoutGroup::Constraint>(
        b.choice(spec, "constraint", {"flexible", "fixedColumnCount", "fixedRowCount"}, 0, go)));
    // The count is set even with the "flexible" constraint; 2 is the fallback for both fixed
    // kinds.
    g->setConstraintCount(b.integer(spec, "constraintCount", 2, go));
    group = g;
  } else {
    HorizontalOrVerticalLayoutGroup* hv = nullptr;
    if (type == 0) hv = go.addComponent<HorizontalLayoutGroup>();
    else hv = go.addComponent<VerticalLayoutGroup>();
    hv->setSpacing(b.number(spec, "spacing", 0, go));
    hv->setChildControlWidth(b.flag(spec, "controlWidth", false, go));
    hv->setChildControlHeight(b.flag(spec, "controlHeight", false, go));
    hv->setChildForceExpandWidth(b.flag(spec, "expandWidth", false, go));
    hv->setChildForceExpandHeight(b.flag(spec, "expandHeight", false, go));
    hv->setReverseArrangement(b.flag(spec, "reverse", false, go));
    group = hv;
  }
  // Uses the same anchor names as a text's "align", with "upperLeft" as the fallback.
  group->setChildAlignment(static_cast<TextAnchor>(b.choice(spec, "childAlignment", kAnchors, 0, go)));
  if (spec.contains("padding")) {
    const Json& p = spec["padding"];
    LayoutPadding pad;
    // One number applies to all four sides: 8 gives {8, 8, 8, 8}. A list goes left, right, top,
    // bottom, so [4, 4, 10, 0] pads the top by 10 and the bottom by nothing. Anything else fails,
    // including a list of another length or with an entry that is not a number.
    if (p.is_number()) {
      float v = p.get<float>();
      pad = {v, v, v, v};
    } else if (p.is_array() && p.size() == 4 && p[0].is_number() && p[1].is_number() && p[2].is_number() && p[3].is_number()) {
      pad = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
    } else {
      b.fail(go, "\"padding\" must be a number or [left, right, top, bottom]");
    }
    group->setPadding(pad);
  }
}

// The two axes are set separately and both fall back to "unconstrained", so an empty "fitter" adds
// the component with neither axis fitted.
void readFitter(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"horizontal", "vertical"}, go, "\"fitter\"");
  auto* f = go.addComponent<ContentSizeFitter>();
  f->setHorizontalFit(static_cast<FitMode>(b.choice(spec, "horizontal", {"unconstrained", "min", "preferred"}, 0, go)));
  f->setVerticalFit(static_cast<FitMode>(b.choice(spec, "vertical", {"unconstrained", "min", "preferred"}, 0, go)));
}

void readLayoutElement(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth",
                     "flexibleHeight"},
              go, "\"layoutElement\"");
  auto* le = go.addComponent<LayoutElement>();
  le->setIgnoreLayout(b.flag(spec, "ignoreLayout", false, go));
  // A size left out is passed as -1, so it stays distinct from an explicit 0. The same goes for
  // the five sizes below.
  le->setMinWidth(b.number(spec, "minWidth", -1, go));
  le->setMinHeight(b.number(spec, "minHeight", -1, go));
  le->setPreferredWidth(b.number(spec, "preferredWidth", -1, go));
  le->setPreferredHeight(b.number(spec, "preferredHeight", -1, go));
  le->setFlexibleWidth(b.number(spec, "flexibleWidth", -1, go));
  le->setFlexibleHeight(b.number(spec, "flexibleHeight", -1, go));
}

// The fallbacks describe a group that is fully opaque, takes input and still obeys the groups
// above it, so a template names only what differs.
void readCanvasGroup(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}, go, "\"canvasGroup\"");
  auto* g = go.addComponent<CanvasGroup>();
  g->setAlpha(b.number(spec, "alpha", 1, go));
  g->setInteractable(b.flag(spec, "interactable", true, go));
  g->setBlocksRaycasts(b.flag(spec, "blocksRaycasts", true, go));
  g->setIgnoreParentGroups(b.flag(spec, "ignoreParentGroups", false, go));
}

void readCanvas(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"referenceResolution", "match", "sortingOrder"}, go, "\"canvas\"");
  auto* c = go.addComponent<Canvas>();
  // The resolution and the match fall back to the canvas's own values; only the sorting order has
  // its default written here.
  c->setReferenceResolution(b.vec2(spec, "referenceResolution", c->referenceResolution(), go));
  c->setMatchWidthOrHeight(b.number(spec, "match", c->matchWidthOrHeight(), go));
  c->setSortingOrder(b.integer(spec, "sortingOrder", 0, go));
}

// Adds one EventTrigger and walks the keys the template gave, so each listed event gets a listener
// for its own calls.
void readEvents(Builder& b, GameObject& go, const Json& spec) {
  b.checkKeys(spec, {"pointerEnter", "pointerExit", "pointerDown", "pointerUp", "pointerClick"}, go, "\"events\"");
  auto* trigger = go.addComponent<EventTrigger>();
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    EventTriggerType type;
    // The variable has no starting value, so every name in the checkKeys list above must be one
    // this lookup knows. Adding an event means adding it in both places.
    eventTriggerTypeFromName(it.key(), type);
    // The event's name goes into the label, giving "events pointerDown" for example, so that the
    // bindings of one trigger can be told apart.
    Calls calls = b.bindings(spec, it.key().c_str(), go, ("events " + it.key()).c_str());
    trigger->on(type).addListener([calls](PointerEventData&) { callAll(calls, Value()); });
  }
}

// Takes a bare true or false instead of an object of fields. False adds no component, which is the
// same as leaving the key out.
void readMask(Builder& b, GameObject& go, const Json& spec) {
  if (!spec.is_boolean()) b.fail(go, "\"mask\" must be true or false");
  if (spec.get<bool>()) go.addComponent<RectMask2D>();
}

}  // namespace gs::tpl

namespace gs {

// Registers each reader above with the component types, under its type name and its node key, so a
// widget can be written as an entry of "components" or directly under its key. One adapter serves
// both forms and hands the raw JSON to the reader.
void addWidgetReaders(ComponentTypes& types) {
  using ReadFn = void (*)(tpl::Builder&, GameObject&, const tpl::Json&);
  // One row of the table: the type name used in "components", the key used on a node, and the
  // function that reads the fields.
  struct Widget {
    const char* type;
    const char* key;
    ReadFn read;
  };
  // In reading order: where widgets of one node find each other, graphics come first.
  const Widget widgets[] = {
      {"Canvas", "canvas", tpl::readCanvas},
      {"Image", "image", tpl::readImage},
      {"Text", "text", tpl::readText},
      {"RectMask2D", "mask", tpl::readMask},
      {"CanvasGroup", "canvasGroup", tpl::readCanvasGroup},
      {"ToggleGroup", "toggleGroup", tpl::readToggleGroup},
      {"Button", "button", tpl::readButton},
      {"Toggle", "toggle", tpl::readToggle},
      {"Slider", "slider", tpl::readSlider},
      {"Scrollbar", "scrollbar", tpl::readScrollbar},
      {"ScrollRect", "scrollRect", tpl::readScrollRect},
      {"Dropdown", "dropdown", tpl::readDropdown},
      {"LayoutGroup", "layout", tpl::readLayout},
      {"ContentSizeFitter", "fitter", tpl::readFitter},
      {"LayoutElement", "layoutElement", tpl::readLayoutElement},
      {"EventTrigger", "events", tpl::readEvents},
  };
  for (const Widget& w : widgets) {
    // Copied out of the row because the table is local to this function, while the registered
    // callback goes on being used after it returns.
    ReadFn read = w.read;
    std::string key = w.key;
    types.add(
        w.type,
        [read, key](GameObject& go, TemplateFields& f) -> Component* {
          tpl::Builder& b = tpl::Access::builder(f);
          const tpl::Json& j = tpl::Access::json(f);
          // The widget readers go through the builder and not through the getters of
          // TemplateFields, so none of their fields would count as asked for. Unknown names are
          // left to each reader's own checkKeys.
          tpl::Access::markAllRead(f);
          // As an entry of "components" the widget's fields sit beside "type".
          if (tpl::Access::isEntry(f)) {
            // Works on a copy because the entry's JSON is const. "type" is taken out since the
            // readers do not list it among their keys.
            tpl::Json spec = j;
            spec.erase("type");
            // A mask has no fields, so an entry {"type": "RectMask2D"} holds no boolean for
            // readMask to look at; naming the type counts as true.
            read(b, go, key == "mask" ? tpl::Json(true) : spec);
          } else {
            read(b, go, j);
          }
          return go.components().empty() ? nullptr : go.components().back().get();
        },
        w.key);
  }
}

}  // namespace gs
