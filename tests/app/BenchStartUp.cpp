// bench_startup: the desktop program as a player starts it, whole process, each iteration a
// fresh process.
//   FirstFrame: from spawning `tevalon --headless --frames 1 --screenshot FILE` until FILE
//     is written, the first frame drawn offscreen and saved as PNG. Aim: under 100 ms
//     (median).
//   FirstFrameWithSound: the same with `--audio`, the audio player a window installs, on
//     SDL's disk driver (a file in the bench's folder). The device opens on its own thread
//     once the first frame is out; whatever of it still falls before the screenshot counts.
//     Aim: under 100 ms too.
//   AfterSplash: 150 frames, past the splash's hand-over into the main scene, to the exit;
//     its counter "rss_mb" is the peak resident memory of the process once start-up is over.
// Run with --benchmark_repetitions=7 for medians. The program is build/bin/tevalon (it must
// be built), or $TEVALON_PROGRAM, to compare another build with the same measure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kBinary = [] {
  const char* program = std::getenv("TEVALON_PROGRAM");
  return std::string(program != nullptr && *program != '\0' ? program
                                                            : TEVALON_BINARY_DIR "/bin/tevalon");
}();

struct ChildRun {
  bool ok = false;
  double seconds = 0;
  double peakRssMb = 0;
};

// Waits (at most 10 s) until a file named `name` is closed after writing in the watched folder.
bool AwaitWritten(int watch, const std::string& name) {
  alignas(inotify_event) char buffer[4096];
  for (int waits = 0; waits < 100; ++waits) {
    pollfd ready{watch, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    const ssize_t got = read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && name == event->name) return true;
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}

// Runs the program with `args` and waits for it, output thrown away. With `awaited` set,
// the time is taken when the program has written that file, else when it exits.
ChildRun Run(const std::vector<std::string>& args, const std::string& awaited = "") {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kBinary.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);

  const std::filesystem::path file(awaited);
  int watch = -1;
  if (!awaited.empty()) {
    std::filesystem::remove(file);
    watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, file.parent_path().c_str(), IN_CLOSE_WRITE);
  }

  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, kBinary.c_str(), &files, nullptr, argv.data(), environ) == 0) {
    bool seen = watch < 0 || AwaitWritten(watch, file.filename().string());
    const auto end = std::chrono::steady_clock::now();
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      const auto stop = watch < 0 ? std::chrono::steady_clock::now() : end;
      run.seconds = std::chrono::duration<double>(stop - start).count();
      run.peakRssMb = double(usage.ru_maxrss) / 1024.0;
      run.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  if (watch >= 0) close(watch);
  posix_spawn_file_actions_destroy(&files);
  return run;
}

// A returning player's folder: the first launch writes the saved files.
const std::string& Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / "bench_startup";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path / "writable");
    return path.string();
  }();
  return folder;
}

void RunAndReport(benchmark::State& state, std::vector<std::string> args,
                  const std::string& awaited = "") {
  args.insert(args.end(), {"--headless", "--writable", Folder() + "/writable"});
  Run(args);  // warms the file cache and writes the player's files
  double rss = 0;
  for (auto _ : state) {
    const ChildRun run = Run(args, awaited);
    if (!run.ok) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    rss = std::max(rss, run.peakRssMb);
  }
  state.counters["rss_mb"] = rss;
}

void BM_FirstFrame(benchmark::State& state) {
  const std::string shot = Folder() + "/first.png";
  RunAndReport(state, {"--frames", "1", "--screenshot", shot}, shot);
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstFrameWithSound(benchmark::State& state) {
  const std::string shot = Folder() + "/first.png";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (Folder() + "/sound.raw").c_str(), 1);
  RunAndReport(state, {"--audio", "--frames", "1", "--screenshot", shot}, shot);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}
BENCHMARK(BM_FirstFrameWithSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AfterSplash(benchmark::State& state) {
  RunAndReport(state, {"--frames", "150"});
}
BENCHMARK(BM_AfterSplash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
