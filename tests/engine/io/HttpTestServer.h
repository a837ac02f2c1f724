#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests, on a thread of its own, started and stopped
// by the test. Routes: a path answers with a status and a body, or "hang" (accepts and never
// answers, for time-outs). A port that refuses connections comes from refusedPort().
// hungAndClosed() tells how many hung connections the client has closed since (it gave up).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gs::test {

class HttpTestServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    bool hang = false;
  };

  HttpTestServer() {
    mListen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(mListen, 16);
    socklen_t len = sizeof addr;
    ::getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
    mThread = std::thread([this] { serve(); });
  }
  ~HttpTestServer() {
    mStop = true;
    mThread.join();
    for (int fd : mHung) ::close(fd);
    ::close(mListen);
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void route(const std::string& path, Route r) {
    std::lock_guard<std::mutex> lock(mMutex);
    mRoutes[path] = std::move(r);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }
  int requests() const { return mRequests; }
  int hung() {
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mHung.size());
  }
  int hungAndClosed() {
    std::lock_guard<std::mutex> lock(mMutex);
    int n = 0;
    for (int fd : mHung) {
      pollfd p{fd, POLLIN, 0};
      char c;
      // Readable with nothing to read: the client closed its end.
      if (::poll(&p, 1, 0) > 0 && ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0) ++n;
    }
    return n;
  }

  // A port on which nothing listens (bound once, then closed).
  static int refusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

 private:
  void serve() {
    while (!mStop) {
      pollfd p{mListen, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(mListen, nullptr, nullptr);
      if (fd < 0) continue;
      handle(fd);
    }
  }

  void handle(int fd) {
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) break;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    ++mRequests;
    std::string path;
    size_t sp = request.find(' ');
    if (sp != std::string::npos) path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
    std::string bare = path.substr(0, path.find('?'));
    Route r{404, "not here", false};
    {
      std::lock_guard<std::mutex> lock(mMutex);
      auto it = mRoutes.find(bare);
      if (it != mRoutes.end()) r = it->second;
    }
    if (r.hang) {
      std::lock_guard<std::mutex> lock(mMutex);
      mHung.push_back(fd);  // kept open and silent until the server stops
      return;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                        std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body;
    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(fd);
  }

  int mListen = -1;
  int mPort = 0;
  std::thread mThread;
  std::atomic<bool> mStop{false};
  std::atomic<int> mRequests{0};
  std::mutex mMutex;
  std::map<std::string, Route> mRoutes;
  std::vector<int> mHung;
};

}  // namespace gs::test
