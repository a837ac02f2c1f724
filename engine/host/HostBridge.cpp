/*
 * Holds the process's one host and its inbox. Any thread may post under the mutex; the pump takes
 * the whole batch once a frame and runs the handler on it.
 */
#include "engine/host/HostBridge.h"

namespace gs {
namespace {
std::unique_ptr<HostBridge>& installedHost() {
  static std::unique_ptr<HostBridge> host;
  return host;
}
}  // namespace

void HostBridge::post(std::string json) {
  std::lock_guard<std::mutex> lock(mInboxMutex);
  mInbox.push_back(std::move(json));
}

int HostBridge::pumpMessages() {
  // Returning before the swap keeps the messages queued until a handler is set.
  if (!mHandler) return 0;
  std::vector<std::string> batch;
  {
    // The lock covers only the swap, so a handler can call post without deadlocking.
    std::lock_guard<std::mutex> lock(mInboxMutex);
    batch.swap(mInbox);
  }
  // A handler may post again; those wait for the next pump so one pump always ends.
  MessageHandler handler = mHandler;
  for (const auto& json : batch) handler(json);
  return static_cast<int>(batch.size());
}

void HostBridge::setMessageHandler(MessageHandler handler) { mHandler = std::move(handler); }

size_t HostBridge::pendingMessages() const {
  std::lock_guard<std::mutex> lock(mInboxMutex);
  return mInbox.size();
}

HostBridge& HostBridge::current() {
  auto& host = installedHost();
  if (!host) host = std::make_unique<NullHost>();
  return *host;
}

bool HostBridge::installed() {
  auto& host = installedHost();
  // current() may have filled the slot with a NullHost, so a non-null pointer alone proves
  // nothing.
  return host && !dynamic_cast<NullHost*>(host.get());
}

// The previous host is destroyed along with its handler and unread messages; references from
// current() end here.
void HostBridge::install(std::unique_ptr<HostBridge> host) { installedHost() = std::move(host); }

void HostBridge::uninstall() { installedHost().reset(); }

void HostMessagePump::onPhase(FramePhase phase) {
  if (phase == FramePhase::Input) HostBridge::current().pumpMessages();
}

}  // namespace gs
