// The kill-safety harness: starts the store driver on one data folder, kills it with SIGKILL at
// a random moment, checks every file it writes, and does that again.
//
//   kill_harness --driver PATH --kills N [--seed S] [--folder DIR] [--player PATH]
//
// Each round: the driver boots on what the last round left (it must find every file whole, or
// it says so and the round fails), writes until the kill, and a checking run of the driver then
// reads every file again. A file must hold exactly the text of one write, read back through its
// store, and never a number older than the one the last check saw. One round in eight kills the
// driver while it is still starting. With --player the game itself then starts on the folder and
// must run its frames without an error line. Exits 0 when every round was clean.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Child {
  pid_t pid = -1;
  int out = -1;  // the read end of its standard output (and error)
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    for (const std::string& entry : env) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  return Child{pid, pipeFds[0]};
}

// Reads the child's output until a full line arrives or the time is up; none at the end of output.
std::optional<std::string> ReadLine(int fd, std::string& buffer, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const std::size_t end = buffer.find('\n');
    if (end != std::string::npos) {
      std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    std::array<char, 4096> chunk{};
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n <= 0) return std::nullopt;
    buffer.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

std::string ReadAll(int fd) {
  std::string text;
  std::array<char, 4096> chunk{};
  for (ssize_t n; (n = ::read(fd, chunk.data(), chunk.size())) > 0;) text.append(chunk.data(), static_cast<std::size_t>(n));
  return text;
}

int Reap(Child& child) {
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  ::close(child.out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

struct Numbers {
  std::int64_t settings = 0, bindings = 0, prefs = 0, progress = 0, slot = 0;
};

// "ok settings=A bindings=B prefs=C progress=D slot=E"
std::optional<Numbers> ParseCheck(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "ok") return std::nullopt;
  Numbers n;
  for (const auto& [name, field] :
       std::initializer_list<std::pair<const char*, std::int64_t Numbers::*>>{{"settings=", &Numbers::settings},
                                                                             {"bindings=", &Numbers::bindings},
                                                                             {"prefs=", &Numbers::prefs},
                                                                             {"progress=", &Numbers::progress},
                                                                             {"slot=", &Numbers::slot}}) {
    if (!(in >> word) || word.rfind(name, 0) != 0) return std::nullopt;
    n.*field = std::stoll(word.substr(std::string(name).size()));
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::string driver, player;
  long kills = 100;
  std::uint64_t seed = 20261228;
  fs::path folder;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--driver") driver = argv[i + 1];
    else if (arg == "--kills") kills = std::stol(argv[i + 1]);
    else if (arg == "--seed") seed = std::stoull(argv[i + 1]);
    else if (arg == "--folder") folder = argv[i + 1];
    else if (arg == "--player") player = argv[i + 1];
  }
  if (driver.empty() || kills <= 0) {
    std::cerr << "usage: kill_harness --driver PATH --kills N [--seed S] [--folder DIR] [--player PATH]\n";
    return 2;
  }
  const bool ownFolder = folder.empty();
  if (ownFolder) {
    std::string pattern = (fs::temp_directory_path() / "tw-kill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 2;
    folder = pattern;
  }
  fs::create_directories(folder);

  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> startDelay(0, 20);  // ms, for a kill during start-up
  std::uniform_int_distribution<int> writeDelay(0, 250);  // ms after "ready"
  std::uniform_int_distribution<int> early(0, 7);
  Numbers last;
  long broken = 0, earlyKills = 0;
  std::int64_t writesSeen = 0;
  const auto began = std::chrono::steady_clock::now();
  for (long round = 1; round <= kills; ++round) {
    Child run = Spawn({driver, "run", folder.string()});
    std::string buffer;
    if (early(random) == 0) {
      ++earlyKills;
      std::this_thread::sleep_for(std::chrono::milliseconds(startDelay(random)));
    } else {
      const std::optional<std::string> line = ReadLine(run.out, buffer, std::chrono::seconds(30));
      if (!line || line->rfind("ready ", 0) != 0) {
        ::kill(run.pid, SIGKILL);
        Reap(run);
        std::cout << "round " << round << ": the driver did not start on what was there: "
                  << line.value_or("(no answer)") << buffer << "\n";
        ++broken;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(writeDelay(random)));
    }
    ::kill(run.pid, SIGKILL);
    Reap(run);

    Child check = Spawn({driver, "check", folder.string()});
    const std::string answer = ReadAll(check.out);
    const int code = Reap(check);
    const std::optional<Numbers> now = code == 0 ? ParseCheck(answer) : std::nullopt;
    if (!now) {
      std::cout << "round " << round << ": " << answer;
      ++broken;
      break;
    }
    // A completed write is never lost: no file goes back to an older number.
    if (now->settings < last.settings || now->bindings < last.bindings || now->prefs < last.prefs ||
        now->progress < last.progress || now->slot < last.slot) {
      std::cout << "round " << round << ": a file went back to an older write: " << answer;
      ++broken;
      break;
    }
    writesSeen += now->settings - last.settings;
    last = *now;
  }

  long stray = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().find(".tmp") != std::string::npos) ++stray;
  }
  if (broken == 0 && !player.empty()) {
    // The game itself starts on what the kills left and runs its frames without an error line.
    Child game = Spawn({player, "--frames", "240", "--data-dir", folder.string()});
    const std::string output = ReadAll(game.out);
    const int code = Reap(game);
    bool errorLine = false;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("Error:", 0) == 0 || line.rfind("Assert:", 0) == 0 || line.rfind("Exception:", 0) == 0) {
        errorLine = true;
        std::cout << "the game printed: " << line << "\n";
      }
    }
    if (code != 0 || errorLine) {
      std::cout << "the game did not start cleanly on the folder (exit " << code << ")\n";
      ++broken;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "kill-safety: " << kills << " kills (" << earlyKills << " during start-up), " << broken
            << " torn or unreadable, " << writesSeen << " settings writes completed, last numbers settings="
            << last.settings << " bindings=" << last.bindings << " prefs=" << last.prefs
            << " progress=" << last.progress << " slot=" << last.slot << ", " << stray
            << " temporary files left, " << seconds << " s\n";
  if (ownFolder && broken == 0) fs::remove_all(folder);
  return broken == 0 ? 0 : 1;
}
