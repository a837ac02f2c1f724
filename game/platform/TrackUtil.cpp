/*
 * Turns an event into its text name, drops a funnel event that is already recorded, and passes the
 * rest to the host's bridge.
 */
#include "game/platform/TrackUtil.h"

#include "engine/core/Str.h"
#include "engine/host/HostBridge.h"

const char* TrackUtil::name(Event event) {
  switch (event) {
    case Event::enter_game: return "enter_game";
    case Event::enter_start: return "enter_start";
    case Event::enter_mode: return "enter_mode";
    case Event::buy_gun: return "buy_gun";
    case Event::use_gun1: return "use_gun1";
    case Event::use_gun2: return "use_gun2";
    case Event::level: return "level";
    case Event::ad_bullet: return "ad_bullet";
    case Event::ad_topgun: return "ad_topgun";
    case Event::loss_enter_game: return "loss_enter_game";
    case Event::loss_enter_start: return "loss_enter_start";
    case Event::loss_enter_mode: return "loss_enter_mode";
    case Event::show_interstitial: return "show_interstitial";
    case Event::show_video: return "show_video";
  }
  // Reached by a value without an enumerator, such as 7; the empty name has no "loss_" prefix, so
  // it bypasses the record.
  return "";
}

void TrackUtil::track(Event event, const std::string& param) {
  const std::string eventName = name(event);
  if (gs::startsWith(eventName, "loss_")) {
    if (mRecord.isTracked && mRecord.isTracked(eventName)) return;
    // Recorded before the host is called, so the event counts as sent whatever the host does with
    // it.
    if (mRecord.setTracked) mRecord.setTracked(eventName);
  }
  invoke("track", eventName, param);
}

void TrackUtil::trackModeData(Event event, int modeId, int param) {
  // Widened before the multiplication so a large modeId cannot overflow int; mode 3 with param 12
  // gives "30012".
  track(event, std::to_string(static_cast<long long>(modeId) * 10000 + param));
}

void TrackUtil::invoke(const std::string& param1, const std::string& param2, const std::string& param3) {
  gs::HostBridge::current().call(param1, {param2, param3});
}
