/*
 * Turns file operations into plain return values: the std::filesystem calls read paths as UTF-8
 * and report through an error_code, which most helpers reduce to false. writeAtomic has two
 * bodies, chosen at build time by GS_HAVE_POSIX_IO, and both fill a temporary file before renaming
 * it. keepAside is built on exists and rename.
 */
#include "engine/io/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define GS_HAVE_POSIX_IO 1
#endif

#include "engine/core/Str.h"

namespace gs::files {
namespace fs = std::filesystem;

// An empty file gives an empty text, not nullopt: copying no characters sets a fail bit on `out`
// only, and just `in.bad()` is tested.
std::optional<std::string> readAll(const std::string& path) {
  std::ifstream in(fs::u8path(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool writeAtomic(const std::string& path, const std::string& content, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  fs::path target = fs::u8path(path);
  std::error_code ec;
  // `ec` is not read here, since a folder still missing makes creating the temporary file fail
  // with its own reason.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp";
#ifdef GS_HAVE_POSIX_IO
  // The process id keeps two processes saving the same target apart: process 41 writes "a.json"
  // through "a.json.tmp-41".
  tmp += str("-", static_cast<long>(::getpid()));
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return fail(str("cannot create ", tmp, ": ", std::strerror(errno)));
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    // One call may take only part: with 10 bytes left and 4 taken, `p` moves on by 4 and 6 remain.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The reason is built before close and unlink, which may change errno.
      std::string why = str("cannot write ", tmp, ": ", std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(why);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Must come before the rename, or a crash could leave the target's name on incomplete content.
  if (::fsync(fd) != 0) {
    std::string why = str("cannot flush ", tmp, ": ", std::strerror(errno));
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = str("cannot rename ", tmp, " to ", path, ": ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return fail(why);
  }
  // Make the rename itself durable.
  if (target.has_parent_path()) {
    int dfd = ::open(target.parent_path().c_str(), O_RDONLY);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
#else
  {
    std::ofstream out(fs::u8path(tmp), std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot create " + tmp);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) return fail("cannot write " + tmp);
  }
  fs::rename(fs::u8path(tmp), target, ec);
  if (ec) return fail("cannot rename " + tmp + ": " + ec.message());
  return true;
#endif
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::u8path(path), ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::u8path(path), ec);
}

bool createDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::u8path(path), ec);
  // Asks for the result because create_directories also returns false for a folder that was
  // already there.
  return isDirectory(path);
}

bool remove(const std::string& path) {
  std::error_code ec;
  // Also false when there was nothing to remove.
  return fs::remove(fs::u8path(path), ec);
}

bool rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(fs::u8path(from), fs::u8path(to), ec);
  return !ec;
}

std::string join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

std::string keepAside(const std::string& path) {
  std::string base = str(path, ".bad-", static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  // If "a.bad-100" is taken, "a.bad-100-1" is tried next, then "-2".
  for (int i = 1; exists(name) && i < 1000; ++i) name = str(base, "-", i);
  return rename(path, name) ? name : std::string();
}

}  // namespace gs::files
