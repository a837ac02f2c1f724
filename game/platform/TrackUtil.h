#pragma once
// Analytics events with one text parameter, sent through the host's bridge ("track"). Events
// named "loss_..." (the funnel) are sent at most once per save file.
#include <string>

// Which funnel events were already sent. The save file keeps that record and the data layer sits
// above this folder, so the progress service hands its record in at boot.
struct TrackRecord {
  bool (*isTracked)(const std::string& event) = nullptr;
  void (*setTracked)(const std::string& event) = nullptr;
};

class TrackUtil {
 public:
  enum class Event : int {
    enter_game = 0,
    enter_start = 1,
    enter_mode = 2,
    buy_gun = 3,
    use_gun1 = 4,
    use_gun2 = 5,
    level = 6,
    ad_bullet = 8,
    ad_topgun = 9,
    loss_enter_game = 10,
    loss_enter_start = 11,
    loss_enter_mode = 12,
    show_interstitial = 13,
    show_video = 14,
  };
  static const char* name(Event event);

  static void track(Event event, const std::string& param);
  // Sends the decimal text of modeId * 10000 + param.
  static void trackModeData(Event event, int modeId, int param);
  static void invoke(const std::string& param1, const std::string& param2, const std::string& param3);

  // Without a record (before boot, after a reset) funnel events are sent every time.
  static void setRecord(TrackRecord record) { mRecord = record; }

 private:
  static inline TrackRecord mRecord;
};
