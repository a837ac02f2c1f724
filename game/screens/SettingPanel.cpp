#include "game/screens/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/Constant.h"
#include "game/data/DBLanguage.h"
#include "game/flow/SettingData.h"
#include "game/flow/SoundManager.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/ui/UIManager.h"

UISetting::UISetting() {
  onMessage("MaxframeOnvaleChange", [this](const gs::Value& v) { MaxframeOnvaleChange(v.asInt()); });
  onMessage("Soundlistener", [this](const gs::Value& v) { hasSound = v.asBool(); });
  onMessage("isRedrayAiming", [this](const gs::Value& v) { hasRedRayAming = v.asBool(); });
  onMessage("CameraIsshake", [this](const gs::Value& v) { hasCameraShake = v.asBool(); });
  onMessage("Roomhasgarbage", [this](const gs::Value& v) { hasRoomgarbage = v.asBool(); });
  onMessage("Hasshell", [this](const gs::Value& v) { hasShell = v.asBool(); });
}

void UISetting::Show(const gs::Value::List&) {
  ImaxFrame = SettingData::GetMaxFrame();
  hasSound = SettingData::HasSound();
  hasRedRayAming = SettingData::HasRedRayAming();
  hasCameraShake = SettingData::HasCameraShake();
  hasRoomgarbage = SettingData::HasRoomgarbage();
  hasShell = SettingData::HasShell();
  if (auto* d = MenuWidgets::widget<gs::Dropdown>(transform(), "moptionPanelA/maxframe/mDropDownMaxframe")) {
    std::vector<gs::DropdownOption> options;
    for (int frames : kFrames) options.push_back({frames == 0 ? DBLanguage::GetValue("BuXianZhi") : std::to_string(frames), nullptr});
    d->setOptions(std::move(options));
    d->setValueWithoutNotify(frameIndex(ImaxFrame));
  }
  const std::pair<const char*, bool> toggles[] = {{"mSoundSetting", hasSound},   {"mRedRay", hasRedRayAming},
                                                  {"mCamerShake", hasCameraShake}, {"mRoomgarbage", hasRoomgarbage},
                                                  {"mHasshell", hasShell}};
  for (const auto& [name, on] : toggles)
    if (auto* t = MenuWidgets::widget<gs::Toggle>(transform(), std::string("moptionPanelA/") + name))
      t->setIsOnWithoutNotify(on);
  showTab(true);
}

void UISetting::MaxframeOnvaleChange(int value) {
  if (value < 0 || value > 5) return;
  ImaxFrame = kFrames[value];
}

void UISetting::showTab(bool a) {
  MenuWidgets::setShown(transform(), "moptionPanelA", a);
  MenuWidgets::setShown(transform(), "moptionPanelB", !a);
  if (auto* tab = MenuWidgets::widget<gs::Image>(transform(), "tabs/A")) tab->setColor(a ? Constant::Color_WeaponSelect : gs::Color::white());
  if (auto* tab = MenuWidgets::widget<gs::Image>(transform(), "tabs/B")) tab->setColor(a ? gs::Color::white() : Constant::Color_WeaponSelect);
}

void UISetting::onButtonClick(const std::string& name) {
  UIManager* ui = UIManager::Instance();
  if (name == "close") {
    SoundManager::setSoundOpen(hasSound);
    SettingData::SaveSetting(ImaxFrame, hasSound, hasRedRayAming, hasCameraShake, hasRoomgarbage, hasShell);
    if (ui) ui->Pop();
  } else if (name == "buttonsettings") {
    if (ui) {
      ui->Pop();
      ui->Show(UIENum::ButtonSettingPanel);
    }
  } else if (name == "A" || name == "B") {
    showTab(name == "A");
  }
}

DropDownOnValueChange::DropDownOnValueChange() {
  onMessage("OnDropdownValueChanged", [this](const gs::Value& v) { OnDropdownValueChanged(v.asInt()); });
}

void DropDownOnValueChange::OnDropdownValueChanged(int value) {
  static const char* const kTexts[] = {"30", "60", "90"};
  if (value >= 0 && value < 3) MenuWidgets::setText(transform(), "selectedText", kTexts[value]);
}
