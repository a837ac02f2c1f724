// The host bridge: the test host's script and record, messages, and the desktop host.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/TestHost.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

using gs::DesktopHost;
using gs::HostBridge;
using gs::TestHost;

namespace {
// Checks the host bridge from its silent default through the scripted TestHost to the
// settings-driven DesktopHost. Requests go in by call, callBool and callString; messages come back
// by post and wait until pumpMessages, or the HostMessagePump system on a frame, hands them to the
// handler. The installed host is shared by the whole program, so each test that installs one first
// makes a Clean, which uninstalls on entry and on exit and keeps hosts from leaking between tests.
// The DesktopHost tests build their hosts directly and leave the installed one alone.
struct Clean {
  Clean() { HostBridge::uninstall(); }
  ~Clean() { HostBridge::uninstall(); }
};

// A file that cannot be opened gives no lines. The newline at the end of the file does not produce
// an extra empty entry, but a blank line in the middle would make parse throw and fail the test.
std::vector<nlohmann::json> trackLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}
}  // namespace

TEST(HostBridge, SilentUntilOneIsInstalled) {
  Clean c;
  EXPECT_FALSE(HostBridge::installed());
  // With nothing installed, current still returns an object that can be called, so callers need no
  // check before using the bridge.
  HostBridge& h = HostBridge::current();
  h.call("track", {"a", "b"});
  EXPECT_FALSE(h.callBool("isAudit", {}));
  EXPECT_EQ(h.callString("getChannel", {}), "");
  EXPECT_FALSE(h.hasActivity());
  EXPECT_EQ(h.filesDir(), "");
  auto& t = HostBridge::install<TestHost>();
  EXPECT_TRUE(HostBridge::installed());
  // Compares addresses: current must be the very object that install returned, not a copy.
  EXPECT_EQ(&HostBridge::current(), &t);
}

TEST(TestHost, RecordsCallsAndAnswersFromItsScript) {
  Clean c;
  auto& host = HostBridge::install<TestHost>();
  host.answerBool("isAudit", true);
  host.answerString("getChannel", "first");
  // Answers to one name form a queue. Three asks give "first", "second" and "second" again,
  // because the last answer is not used up.
  host.answerString("getChannel", "second");
  EXPECT_TRUE(host.callBool("isAudit", {}));
  EXPECT_TRUE(host.callBool("isAudit", {})) << "the last answer keeps answering";
  EXPECT_FALSE(host.callBool("unknown", {}));
  EXPECT_EQ(host.callString("getChannel", {}), "first");
  EXPECT_EQ(host.callString("getChannel", {}), "second");
  EXPECT_EQ(host.callString("getChannel", {}), "second");
  host.call("showInterstitial", {"interHelp"});
  ASSERT_EQ(host.callsTo("showInterstitial").size(), 1u);
  EXPECT_EQ(host.callsTo("showInterstitial")[0].args, std::vector<std::string>{"interHelp"});
  EXPECT_EQ(host.count("getChannel"), 3);
  // Three callBool, three callString and one call. The unscripted "unknown" is recorded too,
  // although it had no answer prepared.
  EXPECT_EQ(host.calls().size(), 7u);
}

TEST(TestHost, ReactionsCanAnswerWithMessages) {
  Clean c;
  auto& host = HostBridge::install<TestHost>();
  // The reaction runs inside host.call and only queues its message. It reads the first argument
  // with at, so a call without arguments would throw here.
  host.onCall("showRewardVideo", [&](const HostBridge::Strings& args) {
    host.post(R"({"cmd":"AdFinish","data":{"ad":"RewardVideo","state":true,"event":")" + args.at(0) + "\"}}");
  });
  std::vector<std::string> got;
  host.call("showRewardVideo", {"unlockGun"});
  // The return value is the number of messages delivered. Without a handler it is 0 and the
  // message is kept, which the next pump proves by returning 1.
  EXPECT_EQ(host.pumpMessages(), 0) << "messages wait for a handler";
  host.setMessageHandler([&](const std::string& json) { got.push_back(json); });
  EXPECT_EQ(host.pumpMessages(), 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0].find("unlockGun"), std::string::npos);
  EXPECT_EQ(host.pendingMessages(), 0u);
}

TEST(HostBridge, MessagesArriveOnTheFrameThroughThePump) {
  // Declared first and so destroyed last: the host is uninstalled after the engine whose pump
  // reads from it has gone.
  Clean c;
  auto& host = HostBridge::install<TestHost>();
  gs::test::HeadlessEngine h;
  h.engine.system<gs::HostMessagePump>();
  int n = 0;
  host.setMessageHandler([&](const std::string&) { ++n; });
  // Posts from another thread, as a platform callback may. Joining at once makes the order
  // certain: the message is queued, yet the handler has not run, because delivery belongs to the
  // engine's frame.
  std::thread([&] { host.post(R"({"cmd":"Pause"})"); }).join();
  EXPECT_EQ(n, 0);
  h.frames(1);
  EXPECT_EQ(n, 1);
}

TEST(DesktopHost, ReportsAChannelFromTheSystemLocaleUnlessASettingNamesOne) {
  struct Case {
    // The three locale variables in order of precedence; null stands for one that is not set. With
    // lcAll "en_US.UTF-8" and the other two "zh_CN.UTF-8", the first decides and the channel is
    // the international one. The "zu_ZA.UTF-8" row guards against matching on the first letter
    // alone.
    const char *lcAll, *lcMessages, *lang;
    std::string channel;
  };
  const std::vector<Case> cases = {
      {nullptr, nullptr, nullptr, DesktopHost::kInternationalChannel},
      {"", "", "C.UTF-8", DesktopHost::kInternationalChannel},
      {nullptr, nullptr, "en_GB.UTF-8", DesktopHost::kInternationalChannel},
      {nullptr, nullptr, "zh_CN.UTF-8", DesktopHost::kChineseChannel},
      {nullptr, nullptr, "zh_TW", DesktopHost::kChineseChannel},
      {nullptr, nullptr, "zh", DesktopHost::kChineseChannel},
      {nullptr, nullptr, "zu_ZA.UTF-8", DesktopHost::kInternationalChannel},
      {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", DesktopHost::kChineseChannel},
      {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", DesktopHost::kInternationalChannel},
      {"", "", "zh_HK.UTF-8", DesktopHost::kChineseChannel},
  };
  for (const Case& c : cases) {
    // Building a std::string from a null pointer is undefined, so unset variables are printed as a
    // dash.
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(DesktopHost::channelForLocale(c.lcAll, c.lcMessages, c.lang), c.channel);
  }
  gs::test::TempDir dir;
  gs::EngineConfig config;
  config.dataDir = dir.path();
  // Without this the channel would depend on the locale of the machine running the test.
  config.settings.emplace_back("channel", "googleplay");
  EXPECT_EQ(DesktopHost(config).callString("getChannel", {}), "googleplay") << "a setting wins";
}

TEST(DesktopHost, AnswersLikeAPhoneFromSettings) {
  gs::test::TempDir dir;
  gs::files::createDirectories(dir.file("assets/settings"));
  // The host looks for this file as settings/host.json below assetsDir. The number is there to
  // show that metadata need not be text in the file.
  gs::files::writeAtomic(dir.file("assets/settings/host.json"), R"({"metadata": {"game": "g1", "code": 7}})");
  gs::EngineConfig config;
  config.assetsDir = dir.file("assets");
  config.dataDir = dir.file("data");
  DesktopHost host(config);
  EXPECT_EQ(host.callString("getChannel", {}), DesktopHost::channelForSystemLocale());
  EXPECT_FALSE(host.callBool("isAudit", {}));
  EXPECT_TRUE(host.hasActivity());
  EXPECT_GT(host.versionCode(), 0);
  EXPECT_TRUE(host.hasManifest());
  EXPECT_EQ(host.manifestMetadata("game"), "g1");
  // The JSON number 7 is handed out as text.
  EXPECT_EQ(host.manifestMetadata("code"), "7");
  EXPECT_EQ(host.manifestMetadata("none"), "");
  EXPECT_EQ(host.filesDir(), dir.file("data"));
  host.call("setAdAudit", {"true"});
  EXPECT_EQ(host.adAudit(), "true");
}

TEST(DesktopHost, SettingsChooseChannelAndVariant) {
  gs::test::TempDir dir;
  gs::EngineConfig config;
  config.assetsDir = dir.file("assets");  // no settings file
  config.settings = {{"channel", "googleplay"}};
  DesktopHost bare(config);
  EXPECT_EQ(bare.callString("getChannel", {}), "googleplay");
  EXPECT_FALSE(bare.hasManifest()) << "no file at all: no host metadata";
  // Naming a variant is enough to give the host metadata: its value becomes "game" even though
  // there is still no settings file.
  config.settings.emplace_back("variant", "g2");
  DesktopHost variant(config);
  EXPECT_TRUE(variant.hasManifest());
  EXPECT_EQ(variant.manifestMetadata("game"), "g2");
}

TEST(DesktopHost, ABrokenSettingsFileIsReported) {
  gs::test::TempDir dir;
  gs::files::writeAtomic(dir.file("host.json"), "{ metadata: ");
  // Capturing starts before the host is built, so a report made while the file loads is caught.
  gs::LogCapture log;
  DesktopHost host(DesktopHost::Options{"desktop", "", dir.file("host.json"), dir.path()});
  // A file that does not parse counts as no metadata at all; the constructor must return normally
  // rather than throw.
  EXPECT_FALSE(host.hasManifest());
  EXPECT_TRUE(log.contains(dir.file("host.json")));
}

TEST(DesktopHost, TrackingIsAppendedAsJsonLines) {
  gs::test::TempDir dir;
  DesktopHost host(DesktopHost::Options{"desktop", "", "", dir.path()});
  host.call("track", {"enter_game", ""});
  host.call("track", {"level", "1040007"});
  // Read while the host is still alive, so each call must have reached the file by the time it
  // returns.
  auto lines = trackLines(host.trackFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["event"], "level");
  EXPECT_EQ(lines[1]["param"], "1040007");
  EXPECT_TRUE(lines[0]["time"].is_number_integer());
  // A second host on the same directory, like a second start of the program, continues the same
  // file: two lines and one more make three.
  DesktopHost again(DesktopHost::Options{"desktop", "", "", dir.path()});
  again.call("track", {"enter_game", ""});
  EXPECT_EQ(trackLines(host.trackFile()).size(), 3u) << "appended, never replaced";
}
