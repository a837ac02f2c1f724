/*
 * Enters the fight screens' component classes in the engine's ComponentTypes table, each under a
 * string name, and then lets SceneDressing add its own to the same table.
 */
#include "engine/core/Engine.h"
#include "engine/template/ComponentTypes.h"
#include "game/screens/FightScreens.h"
#include "game/screens/ModePanels.h"
#include "game/screens/ResultScreens.h"
#include "game/screens/SceneDressing.h"
#include "game/screens/ScreenTypes.h"

namespace ScreenTypes {

void registerFightScreens(gs::Engine& engine) {
  auto& types = engine.system<gs::ComponentTypes>();
  // Each string repeats its class name letter for letter, odd spellings such as UIF_Panel and
  // UI_Epanel included. Renaming a class does not change its string, so whatever looks a type up
  // by name depends on the string, not on the class.
  types.add<UIFight>("UIFight");
  types.add<TextConfig>("TextConfig");
  types.add<PausePanel>("PausePanel");
  types.add<GameOverPanel>("GameOverPanel");
  types.add<HPPanel>("HPPanel");
  types.add<ZouLangReportPanel>("ZouLangReportPanel");
  types.add<JiuyuanReportPanel>("JiuyuanReportPanel");
  types.add<XunlianReportPanel>("XunlianReportPanel");
  types.add<EvaluationPanel>("EvaluationPanel");
  types.add<SuccessPanel>("SuccessPanel");
  types.add<ChildPanelMgr>("ChildPanelMgr");
  types.add<UIA_panel>("UIA_panel");
  types.add<UIB_panel>("UIB_panel");
  types.add<BestScoreUIPanel>("BestScoreUIPanel");
  types.add<UID_panel>("UID_panel");
  types.add<UIF_Panel>("UIF_Panel");
  types.add<ZombieBtnClick>("ZombieBtnClick");
  types.add<UI_Epanel>("UI_Epanel");
  types.add<RandomPanel>("RandomPanel");
  types.add<RescueSuccess>("RescueSuccess");
  SceneDressing::registerTypes(types);
}

}  // namespace ScreenTypes
