#pragma once
// Opens panels by id: one base panel at a time on the base layer, dialogs stacked on the dialog
// layer with the dimming mask just below the topmost one. Every opening and closing is announced
// on the event bus (UIOpen / UIClose with the panel's name). Lives on the UI root, which
// survives scene loads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "game/ui/UIDefs.h"

class UIBase;

class UIManager : public gs::Component {
 public:
  UIManager();
  ~UIManager() override;

  static UIManager* Instance() { return _instance; }

  // The containers, set by whoever builds the UI root.
  void setLayers(gs::GameObject* baseLayer, gs::GameObject* dialogLayer, gs::GameObject* mask);

  // Opens panel `id` with payload `ps`; returns its panel component, or null when nothing opened
  // (no table row, already open, or a panel file that cannot be built).
  UIBase* Show(UIENum id, const gs::Value::List& ps = {});
  // Closes the topmost dialog.
  void Pop();
  // Dialogs open (children of the dialog layer that carry a panel).
  int getUICount() const;

  gs::GameObject* baseLayer() const { return mBaseLayer.get(); }
  gs::GameObject* dialogLayer() const { return mDialogLayer.get(); }
  gs::GameObject* mask() const { return mMask.get(); }
  // The open panel of that id on either layer, or null.
  UIBase* find(UIENum id) const;

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void Clear();
  void SetMask();
  void close(gs::GameObject* panel);

  gs::Ref<gs::GameObject> mBaseLayer, mDialogLayer, mMask;
  static inline UIManager* _instance = nullptr;
};
