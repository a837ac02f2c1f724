#pragma once
// One gun's details (dialog "Weapondec"): its picture, name and values, and the two slot buttons
// that put it into slot 1 or slot 2, buying it first when it is not owned.
#include "game/ui/UIBase.h"

class WeaponDescription : public UIBase {
 public:
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;

  void switchCurrentWeapon(int g);
  void switchCurrentWeapon2(int g);

  int mCurGun = 0;

 private:
  // Emits the loadout change and closes the dialog.
  void done();
};
