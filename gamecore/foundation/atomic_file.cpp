// Whole-file reads and replacement through a temporary file and a rename.
#include "gamecore/foundation/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace gamecore {
namespace {

std::string Describe(const std::filesystem::path& path, const char* what, int error) {
  return "file '" + path.string() + "' " + what + ": " + std::strerror(error);
}

// The temporary files a killed writer left beside path: "<name>.tmp.<pid>.<n>" of a process that
// no longer runs. Removed at every write of path (a look at one folder, cheap beside the flush to
// the disk), so crashes do not pile them up in the data folder; a live writer's files stay.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".tmp.";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= rest.size()) continue;
    long pid = 0;
    const auto [ptr, error] = std::from_chars(rest.data(), rest.data() + dot, pid);
    if (error != std::errc() || ptr != rest.data() + dot || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running (or not ours to ask)
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(Describe(path, "cannot be opened", errno));
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw FileError(Describe(path, "cannot be read", error));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

void WriteFileAtomically(const std::filesystem::path& linkOrPath, std::string_view content) {
  // A file reached through a symbolic link is replaced where it lives, so the link stays a link.
  std::filesystem::path path = linkOrPath;
  std::error_code ec;
  if (std::filesystem::is_symlink(linkOrPath, ec)) {
    std::filesystem::path target = std::filesystem::canonical(linkOrPath, ec);
    if (!ec) path = std::move(target);
  }
  RemoveStaleTemporaries(path);
  // A name of our own in the same folder (so the rename stays on one file system), created
  // with O_EXCL so two writers never share it; the mode follows the umask like any new file.
  static std::atomic<unsigned> counter{0};
  std::string pattern;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    pattern = path.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    fd = ::open(pattern.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt > 100)) {
      throw FileError(Describe(path, "cannot be written (temporary file)", errno));
    }
  }
  auto fail = [&](const char* what, int error) {
    ::close(fd);
    ::unlink(pattern.c_str());
    throw FileError(Describe(path, what, error));
  };
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot be written", errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail("cannot be flushed to disk", errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(pattern.c_str());
    throw FileError(Describe(path, "cannot be written (close)", error));
  }
  if (::rename(pattern.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(pattern.c_str());
    throw FileError(Describe(path, "cannot be replaced", error));
  }
}

}  // namespace gamecore
