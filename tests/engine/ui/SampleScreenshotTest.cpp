// The sample panel with every widget, drawn in English and in Chinese for a person to look at
// (written to the test output folder as ui-sample-English.png and ui-sample-Chinese.png).
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Dropdown.h"
#include "engine/template/Panel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"
#include "tests/engine/ui/UiFixture.h"

namespace gs::test {
namespace {

struct SamplePanel : Component {
  std::vector<std::string> clicks;
  SamplePanel() {
    onMessage("onButtonClick", [this](const Value& v) { clicks.push_back(v.asString()); });
    for (const char* h : {"onToggle", "onTab", "onSpeed"}) onMessage(h, [](const Value&) {});
    onMessage("changeLan", [this](const Value& v) {
      Language l;
      if (languageFromInt(v.asInt(), l)) engine().system<Localization>().setLanguage(l);
    });
  }
};

Localization::Dictionary sampleTexts() {
  struct Row {
    const char *key, *en, *zh;
  };
  const Row rows[] = {
      {"Title", "Every widget", "全部控件"},     {"Start", "Start", "开始游戏"},
      {"Settings", "Settings", "设置"},          {"Help", "Help", "帮助"},
      {"Locked", "Locked", "未解锁"},            {"Sound", "Sound", "声音"},
      {"CameraShake", "Camera shake", "镜头震动"}, {"TabA", "Display", "画面"},
      {"TabB", "Controls", "操作"},              {"Speed", "Zombie speed", "僵尸速度"},
      {"Gun1", "Pistol", "手枪"},                {"Gun7", "Shotgun", "霰弹枪"},
      {"Gun12", "Rifle", "步枪"},                {"Gun23", "Machine gun", "机枪"},
      {"Gun31", "Grenade launcher", "榴弹发射器"}, {"Gun45", "Flame thrower", "火焰喷射器"},
      {"Tip", "Tip: drag the list to see more guns", "提示：拖动列表查看更多枪械"},
      {"Faded", "Faded group", "半透明组"},
  };
  Localization::Dictionary d;
  for (const Row& r : rows) {
    d[Language::English][r.key] = r.en;
    d[Language::Chinese][r.key] = r.zh;
  }
  return d;
}

TEST(SamplePanel, ShowsEveryWidgetInEnglishAndChinese) {
  constexpr int kW = 1280, kH = 720;
  UiFixture ui(kW, kH);
  UISkin::install(ui.engine().system<Resources>());
  ui.engine().system<UIComponentTypes>().add<SamplePanel>("SamplePanel");
  auto& loc = ui.engine().system<Localization>();
  loc.setDictionary(sampleTexts());
  auto panel = ui.engine().system<Resources>().load<Panel>("ui/samples/AllWidgets");
  ASSERT_TRUE(panel) << "the build copies assets/ui/samples into " << assetsDir();
  std::string error;
  GameObject* root = panel->instantiate(ui.canvasObject->transform(), &error);
  ASSERT_NE(root, nullptr) << error;
  // Open the drop-down so the picture shows its list too, and scroll the gun list a little.
  ui.h.frames(2);
  auto* scroll = root->transform().find("guns")->gameObject().getComponent<ScrollRect>();
  scroll->setVerticalNormalizedPosition(0.7f);
  auto* language = root->transform().find("options/language")->gameObject().getComponent<Dropdown>();
  language->show();
  ui.h.frames(1);

  OffscreenTarget target(kW, kH);
  auto shoot = [&](const std::string& name) {
    target.clear(Color::black());
    ui.engine().render(target.renderer(), kW, kH);
    EXPECT_TRUE(target.savePng(outputDir() + "/ui-sample-" + name + ".png"));
  };
  shoot("English");
  Text* title = root->transform().find("title")->gameObject().getComponent<Text>();
  EXPECT_EQ(title->text(), "Every widget");

  // Choosing 简体中文 in the open list switches the language through the panel's handler.
  GameObject* chinese = &language->list()->transform().child(2)->gameObject();
  ui.tap(ui.centreOf(chinese));
  EXPECT_EQ(loc.language(), Language::Chinese);
  EXPECT_EQ(title->text(), "全部控件") << "localised texts re-read their keys";
  EXPECT_EQ(title->resolvedFont(), ui.engine().system<Resources>().load<Font>(Text::kCjkFont));
  language->show();
  ui.h.frames(1);
  shoot("Chinese");

  // The tip strip grew with its Chinese text, measured in the CJK font.
  Rect tip = rectOf(root->transform().find("hud/tip")->gameObject()).worldRect();
  EXPECT_GT(tip.width, 200);
  // Some pixels of the picture: the title's ink, the health bar's red, the background.
  Rect hp = rectOf(root->transform().find("hud/HealthBar/fill")->gameObject()).worldRect();
  Color red = target.pixel(static_cast<int>(hp.x + 5), kH - 1 - static_cast<int>(hp.center().y));
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.3f);
  Color empty = target.pixel(static_cast<int>(hp.x + hp.width * 0.9f), kH - 1 - static_cast<int>(hp.center().y));
  EXPECT_LT(empty.r, 0.3f) << "70 % filled";
}

}  // namespace
}  // namespace gs::test
