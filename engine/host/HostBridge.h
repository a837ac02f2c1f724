#pragma once
// The phone host as the game sees it: static methods of the host's bridge class called by name
// with string arguments, a few services of the host activity (version code, manifest metadata,
// files folder), and messages from the host to the game as JSON texts.
//
// One host is installed for the process (HostBridge::current()); the program installs the
// desktop host at start, tests install a TestHost. Until then a silent host answers.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"

namespace gs {

class Engine;

class HostBridge {
 public:
  using Strings = std::vector<std::string>;
  using MessageHandler = std::function<void(const std::string& json)>;

  HostBridge() = default;
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;
  virtual ~HostBridge() = default;

  // Static-method calls by name. A host without the method ignores the call (false, empty).
  virtual void call(const std::string& method, const Strings& args) = 0;
  virtual bool callBool(const std::string& method, const Strings& args) = 0;
  virtual std::string callString(const std::string& method, const Strings& args) = 0;

  // The host activity; absent on a platform without a host application.
  virtual bool hasActivity() const = 0;
  // The application's version code from its package (0 without an activity).
  virtual int versionCode() const = 0;
  // Whether the application has manifest metadata at all, and the text under a key (empty
  // when the key is missing).
  virtual bool hasManifest() const = 0;
  virtual std::string manifestMetadata(const std::string& key) const = 0;
  // The activity's private files folder, where the save file lives (empty: none).
  virtual std::string filesDir() const = 0;

  // Host messages. post() may come from any thread; handlers run on the main thread inside
  // pumpMessages(). Messages wait in the inbox until a handler is set.
  void post(std::string json);
  int pumpMessages();
  void setMessageHandler(MessageHandler handler);
  size_t pendingMessages() const;

  static HostBridge& current();
  static bool installed();
  static void install(std::unique_ptr<HostBridge> host);
  template <class T, class... Args>
  static T& install(Args&&... args) {
    auto host = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *host;
    install(std::move(host));
    return ref;
  }
  // Back to the silent host (tests).
  static void uninstall();

 private:
  mutable std::mutex mInboxMutex;
  std::vector<std::string> mInbox;
  MessageHandler mHandler;
};

// A platform without a host application: calls do nothing and answer false or empty.
class NullHost : public HostBridge {
 public:
  void call(const std::string&, const Strings&) override {}
  bool callBool(const std::string&, const Strings&) override { return false; }
  std::string callString(const std::string&, const Strings&) override { return {}; }
  bool hasActivity() const override { return false; }
  int versionCode() const override { return 0; }
  bool hasManifest() const override { return false; }
  std::string manifestMetadata(const std::string&) const override { return {}; }
  std::string filesDir() const override { return {}; }
};

// Delivers host messages once a frame, before input is handled.
class HostMessagePump : public System {
 public:
  explicit HostMessagePump(Engine&) {}
  int order() const override { return frameOrder(FramePlace::HostMessages); }
  void onPhase(FramePhase phase) override;
};

}  // namespace gs
