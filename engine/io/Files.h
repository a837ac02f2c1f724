#pragma once
// Whole-file reads and writes. Writes are atomic: a temporary file beside the target is written,
// flushed to disk and renamed over the old one, so a crash leaves the old or the new file, never
// half of one.
#include <optional>
#include <string>

namespace gs::files {

std::optional<std::string> readAll(const std::string& path);
// On failure returns false and, if given, fills `error` with the reason.
bool writeAtomic(const std::string& path, const std::string& content, std::string* error = nullptr);
bool exists(const std::string& path);
bool isDirectory(const std::string& path);
bool createDirectories(const std::string& path);
bool remove(const std::string& path);
bool rename(const std::string& from, const std::string& to);
std::string join(const std::string& a, const std::string& b);
// Moves an unreadable file aside as "<path>.bad-<unix seconds>" (numbered if taken) and returns
// the new name, or an empty text when it could not be moved.
std::string keepAside(const std::string& path);

}  // namespace gs::files
