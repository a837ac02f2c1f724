/*
 * Runs the settings dialog on a working copy held in the members. Show loads the current settings
 * into them, sets the widgets to match and fills the bindings tab; messages from the widgets then
 * change the members alone. "close" hands the members to the sound, the saved settings and the
 * display before popping the dialog, while "buttonsettings" leaves without storing them.
 */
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
#include "engine/app/DisplayControl.h"
#include "engine/core/Engine.h"
#include "game/player/DesktopControls.h"
#include "game/player/GamepadControls.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/screens/DisplaySettings.h"
#include "game/ui/UIManager.h"

// The toggles send the value itself; the drop-down sends an index, which MaxframeOnvaleChange has
// to translate into a limit.
UISetting::UISetting() {
  onMessage("MaxframeOnvaleChange", [this](const gs::Value& v) { MaxframeOnvaleChange(v.asInt()); });
  onMessage("Soundlistener", [this](const gs::Value& v) { hasSound = v.asBool(); });
  onMessage("isRedrayAiming", [this](const gs::Value& v) { hasRedRayAming = v.asBool(); });
  onMessage("CameraIsshake", [this](const gs::Value& v) { hasCameraShake = v.asBool(); });
  onMessage("Roomhasgarbage", [this](const gs::Value& v) { hasRoomgarbage = v.asBool(); });
  onMessage("Hasshell", [this](const gs::Value& v) { hasShell = v.asBool(); });
  onMessage("Fullscreen", [this](const gs::Value& v) { fullscreen = v.asBool(); });
  onMessage("PauseOnFocusLoss", [this](const gs::Value& v) { pauseOnFocusLoss = v.asBool(); });
}

void UISetting::Show(const gs::Value::List&) {
  // The copy is reloaded at each Show, so edits that were not stored do not come back.
  ImaxFrame = SettingData::GetMaxFrame();
  hasSound = SettingData::HasSound();
  hasRedRayAming = SettingData::HasRedRayAming();
  hasCameraShake = SettingData::HasCameraShake();
  hasRoomgarbage = SettingData::HasRoomgarbage();
  hasShell = SettingData::HasShell();
  // Asked from the display rather than the saved settings, so the toggle shows the state the
  // window is in.
  fullscreen = engine().system<gs::DisplayControl>().fullscreen();
  pauseOnFocusLoss = DisplaySettings::pauseOnFocusLoss(engine());
  if (auto* d = MenuWidgets::widget<gs::Dropdown>(transform(), "moptionPanelA/maxframe/mDropDownMaxframe")) {
    std::vector<gs::DropdownOption> options;
    // The options keep the order of kFrames, which lets the drop-down's index serve as an index
    // into that array. The limit 0 is shown as a word instead of a number.
    for (int frames : kFrames) options.push_back({frames == 0 ? DBLanguage::GetValue("BuXianZhi") : std::to_string(frames), nullptr});
    d->setOptions(std::move(options));
    // Set without notifying because the round trip can lose the value: a stored 50 selects index
    // 50 / 30 + 1 = 2, and the handler would turn that into 30. This way 50 survives until the
    // player picks another limit.
    d->setValueWithoutNotify(frameIndex(ImaxFrame));
  }
  const std::pair<const char*, bool> toggles[] = {{"mSoundSetting", hasSound},   {"mRedRay", hasRedRayAming},
                                                  {"mCamerShake", hasCameraShake}, {"mRoomgarbage", hasRoomgarbage},
                                                  {"mHasshell", hasShell},         {"mFullscreen", fullscreen},
                                                  {"mPauseOnFocusLoss", pauseOnFocusLoss}};
  // A toggle the panel lacks is skipped; its setting keeps the loaded value and is stored again
  // with it.
  for (const auto& [name, on] : toggles)
    if (auto* t = MenuWidgets::widget<gs::Toggle>(transform(), std::string("moptionPanelA/") + name))
      t->setIsOnWithoutNotify(on);
  fillBindings();
  showTab('A');
}

void UISetting::MaxframeOnvaleChange(int value) {
  // The bound 5 is the last index of kFrames and has to change with its size. An index outside
  // leaves the limit as it was.
  if (value < 0 || value > 5) return;
  ImaxFrame = kFrames[value];
}

// The letter is part of the object names: 'B' shows "moptionPanelB", hides the other two and
// colours "tabs/B" as selected.
void UISetting::showTab(char tab) {
  for (char t : {'A', 'B', 'C'}) {
    MenuWidgets::setShown(transform(), std::string("moptionPanel") + t, t == tab);
    if (auto* image = MenuWidgets::widget<gs::Image>(transform(), std::string("tabs/") + t))
      image->setColor(t == tab ? Constant::Color_WeaponSelect : gs::Color::white());
  }
}

// The fight's own controls, never switched on here: they only answer which keys and buttons are
// bound (an inactive object runs none of their input handling).
gs::GameObject* UISetting::bindingsReader() {
  // The reader stays below the dialog, so a second Show finds it instead of creating another.
  if (gs::Transform* found = transform().find("bindingsReader")) return &found->gameObject();
  gs::GameObject* reader = gameObject()->createChild("bindingsReader");
  // Switched off before the controls are added, so they never sit on an active object.
  reader->setActive(false);
  reader->addComponent<DesktopControls>();
  reader->addComponent<GamepadControls>();
  return reader;
}

std::string UISetting::padButtonText(const std::string& sdlName) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"a", "A"},          {"b", "B"},           {"x", "X"},           {"y", "Y"},
      {"start", "Start"},  {"back", "Back"},     {"guide", "Guide"},   {"leftshoulder", "LB"},
      {"rightshoulder", "RB"}, {"leftstick", "L3"}, {"rightstick", "R3"}, {"dpup", "D-pad up"},
      {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"}, {"dpright", "D-pad right"}};
  for (const auto& [sdl, shown] : kNames)
    if (sdlName == sdl) return shown;
  // A name outside the table is shown as it is.
  return sdlName;
}

void UISetting::fillBindings() {
  gs::GameObject* reader = bindingsReader();
  auto* keyboard = reader->getComponent<DesktopControls>();
  auto* pad = reader->getComponent<GamepadControls>();
  // Without both controls the rows keep the texts they have.
  if (!keyboard || !pad) return;
  using Action = DesktopControls::Action;
  using Button = GamepadControls::Button;
  // Joins all keys of an action: two keys "A" and "Left" read "A / Left", and an action without
  // keys gives an empty text.
  auto keys = [&](Action a) {
    std::string out;
    for (const std::string& k : keyboard->keys(a)) out += (out.empty() ? "" : " / ") + k;
    return out;
  };
  auto button = [&](Button b) { return padButtonText(pad->binding(b)); };
  const std::string row = "moptionPanelC/rows/";
  // Each name is also the row's object name under "rows". Texts taken from the language sheet are
  // fixed; the others follow the current bindings.
  const struct {
    const char* name;
    std::string keys, pad;
  } rows[] = {
      {"left", keys(Action::Left), DBLanguage::GetValue("ZuoYaoGan")},
      {"right", keys(Action::Right), DBLanguage::GetValue("ZuoYaoGan")},
      {"aim", DBLanguage::GetValue("ShuBiao"), DBLanguage::GetValue("YouYaoGan")},
      {"fire", DBLanguage::GetValue("ZuoJian"), DBLanguage::GetValue("YouBanJi")},
      {"reload", keys(Action::Reload), button(Button::Reload)},
      {"switch", keys(Action::Switch) + " / " + DBLanguage::GetValue("GunLun"), button(Button::Switch)},
      {"kick", keys(Action::Kick), button(Button::Kick)},
      {"pause", keys(Action::Pause), button(Button::Pause)},
  };
  for (const auto& r : rows) {
    MenuWidgets::setText(transform(), row + r.name + "/keys", r.keys);
    MenuWidgets::setText(transform(), row + r.name + "/pad", r.pad);
  }
}

void UISetting::onButtonClick(const std::string& name) {
  UIManager* ui = UIManager::Instance();
  if (name == "close") {
    SoundManager::setSoundOpen(hasSound);
    SettingData::SaveSetting(ImaxFrame, hasSound, hasRedRayAming, hasCameraShake, hasRoomgarbage, hasShell);
    DisplaySettings::store(engine(), ImaxFrame, fullscreen, pauseOnFocusLoss);
    if (ui) ui->Pop();
  } else if (name == "buttonsettings") {
    if (ui) {
      // This dialog is popped first, so the button layout does not open on top of it.
      ui->Pop();
      ui->Show(UIENum::ButtonSettingPanel);
    }
  } else if (name == "A" || name == "B" || name == "C") {
    // The tab buttons are named by a single letter, so the first character is the tab.
    showTab(name[0]);
  }
}

DropDownOnValueChange::DropDownOnValueChange() {
  onMessage("OnDropdownValueChanged", [this](const gs::Value& v) { OnDropdownValueChanged(v.asInt()); });
}

void DropDownOnValueChange::OnDropdownValueChanged(int value) {
  // A list separate from kFrames: index 0 means 30 here. Any index beyond these three leaves the
  // text unchanged.
  static const char* const kTexts[] = {"30", "60", "90"};
  if (value >= 0 && value < 3) MenuWidgets::setText(transform(), "selectedText", kTexts[value]);
}
