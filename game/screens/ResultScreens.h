#pragma once
// What a finished run shows: the general and rescue reports (closing them ends the run), the
// training report, and the rating dialog the HUD waits for after an early win.
// Report texts by object name: "stage", "kills", "time", "score" (general), "saved", "kills",
// "time" (rescue), "kills", "time", "hits" (training); a missing one is skipped.
#include "game/ui/UIBase.h"

class ZouLangReportPanel : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;

 protected:
  void onEnable() override;
};

class JiuyuanReportPanel : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;

 protected:
  void start() override;
};

class XunlianReportPanel : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;

 protected:
  void onEnable() override;
};

// Five stars under "stars" (each star's child 0 is its fill), "cancel", "determine".
class EvaluationPanel : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;
  void Setstar(int num);
  int stars() const { return mStar; }

 private:
  int mStar = 0;
};

class SuccessPanel : public UIBase {};

// The rescue goal: a trigger at the left edge of the view that moves with the camera; a
// survivor (layer Doctor) who reaches it is counted as rescued and leaves the scene.
class RescueSuccess : public gs::Component {
 protected:
  void start() override;
  void onTriggerEnter2D(gs::Collider2D& other) override;
};
