#include "app/core/companion_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

namespace kv5 {

std::string FindCompanionProgram(const std::string& programPath, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(programPath).parent_path();
  for (const fs::path& candidate :
       {folder / name, folder.parent_path() / "libexec" / "kv5" / name}) {
    std::error_code error;
    if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  }
  return "";
}

std::string RunningProgramPath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

CompanionRun RunCompanion(const std::string& program, const std::vector<std::string>& arguments,
                          int timeoutSeconds) {
  CompanionRun run;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  std::string name = program;
  argv.push_back(name.data());
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return run;
  }
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  run.started = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      break;
    }
    pollfd wait{pipeEnds[0], POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the program closed its output: it has ended or soon will
    run.output.append(buffer, static_cast<size_t>(n));
  }
  close(pipeEnds[0]);
  // A program that closed its output may still run: it gets the rest of
  // its time.
  int status = 0;
  while (!run.timedOut) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      run.timedOut = true;
      break;
    }
    usleep(10000);
  }
  if (run.timedOut) {
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return run;
  }
  if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
    // execv failed in the child: nothing was started.
    if (run.exitCode == 127 && run.output.empty()) run.started = false;
  }
  return run;
}

}  // namespace kv5
