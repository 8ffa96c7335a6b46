// bench_memory: resident memory and frame times of the desktop program in a real window under
// a virtual display (Xvfb, started here on a display it picks itself), beside a bare SDL window
// of the same size that draws one texture, so the display driver's own share is known.
//   Walk/1 and Walk/2: the seeded walk through every screen (scripts/screens.txt) in a window
//     of 720 x 1280 or 1440 x 2560 pixels on a screen of that size. Counters: peak_mib (peak
//     resident memory of the game), bare_mib (of the bare window), share_mib (the game's share
//     above the bare window), longest_ms (the longest frame of the walk), over_20ms (how many
//     frames took longer than 20 ms), decodes (pictures decoded on the frame thread) and
//     upload_mib (the most pixels one frame sent to the GPU), on_path (1 when the walk ended as
//     the same walk headless does; 0 when, on a loaded machine, slow frames moved its taps). The
//     walk's log, with a line per frame over 20 ms and its causes, stays in
//     $TMPDIR/bench_memory_<scale>/log.txt.
//   Headless: `tevalon --headless --frames 1`, counter peak_mib.
// Not in CI: it needs Xvfb and takes about a minute and a half. The program is
// build/bin/tevalon, or $TEVALON_PROGRAM to measure another build. SDL_RENDER_DRIVER and the
// like pass through to both windows.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kProgram = [] {
  const char* program = std::getenv("TEVALON_PROGRAM");
  return std::string(program != nullptr && *program != '\0' ? program
                                                            : TEVALON_BINARY_DIR "/bin/tevalon");
}();
std::string selfPath;  // this benchmark, which is also the bare window

struct Exit {
  bool ok = false;
  double peakMib = 0;
};

// Runs `argv` with `extraEnv` added to the environment, stderr into `errFile` (or dropped),
// and waits for it.
Exit Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
         const std::string& errFile = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env(extraEnv);
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Exit exit;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      exit.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      exit.peakMib = double(usage.ru_maxrss) / 1024.0;
    }
  }
  posix_spawn_file_actions_destroy(&files);
  return exit;
}

// An X server of its own, on the display it picks; stopped when this goes.
class VirtualDisplay {
 public:
  VirtualDisplay(int wide, int high) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen = std::to_string(wide) + "x" + std::to_string(high) + "x24";
    const std::string fd = std::to_string(fds[1]);
    std::vector<const char*> argv = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                     screen.c_str(), "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &files, nullptr, const_cast<char**>(argv.data()), environ) !=
        0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& GetName() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;  // empty when Xvfb did not start
};

// The walk of scripts/screens without its screenshots, and how many frames it lasts (a few
// more than its waits: a window stays open after its script).
long WriteWalk(const std::string& path) {
  std::ifstream in(TEVALON_SOURCE_DIR "/scripts/screens.txt");
  std::ofstream out(path);
  long frames = 5;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("shot ", 0) == 0) continue;
    std::istringstream words(line);
    std::string command;
    long count = 0;
    if (words >> command >> count && command == "wait") frames += count;
    out << line << '\n';
  }
  return frames;
}

struct FrameSummary {
  double longestMs = 0;
  double overBudget = 0;
  double frameThreadDecodes = 0;
  double mostUploadedMib = 0;
};

// "tevalon: N frames, longest X ms (frame K), L over 20 ms, D pictures decoded on the frame
// thread, most uploaded in a frame U MiB (frame F)" from the program's error output.
std::optional<FrameSummary> ReadFrameSummary(const std::string& errFile) {
  std::ifstream in(errFile);
  for (std::string line; std::getline(in, line);) {
    FrameSummary s;
    long frames = 0, longestFrame = 0, uploadFrame = 0;
    if (std::sscanf(line.c_str(),
                    "tevalon: %ld frames, longest %lf ms (frame %ld), %lf over 20 ms, %lf "
                    "pictures decoded on the frame thread, most uploaded in a frame %lf MiB "
                    "(frame %ld)",
                    &frames, &s.longestMs, &longestFrame, &s.overBudget, &s.frameThreadDecodes,
                    &s.mostUploadedMib, &uploadFrame) == 7) {
      return s;
    }
  }
  return std::nullopt;
}

void BM_Walk(benchmark::State& state) {
  const int scale = int(state.range(0));
  const int wide = 720 * scale, high = 1280 * scale;
  const fs::path folder = fs::temp_directory_path() / ("bench_memory_" + std::to_string(scale));
  for (auto _ : state) {
    VirtualDisplay display(wide, high);
    if (display.GetName().empty()) {
      state.SkipWithError("no Xvfb");
      return;
    }
    // Frames are timed without vsync: a frame's work, not the wait for the display's next
    // refresh, which would count up to a whole interval into every frame.
    const std::vector<std::string> env = {"DISPLAY=" + display.GetName(), "SDL_RENDER_VSYNC=0"};
    fs::remove_all(folder);
    fs::create_directories(folder / "writable");
    std::ofstream(folder / "writable/window.json")
        << "{\"x\":0,\"y\":0,\"width\":" << wide << ",\"height\":" << high
        << ",\"fullScreen\":false}";
    const std::string walk = (folder / "walk.txt").string();
    const long frames = WriteWalk(walk);
    const std::string errors = (folder / "log.txt").string();
    const Exit game = Run({kProgram, "--seed", "7", "--writable", (folder / "writable").string(),
                           "--script", walk, "--frames", std::to_string(frames), "--frame-times"},
                          env, errors);
    const Exit bare =
        Run({selfPath, "--bare-window", std::to_string(wide), std::to_string(high), "300"}, env);
    // The same walk headless, where nothing waits for pictures: a window whose fades held so
    // long that the walk's taps fell elsewhere ends with other saved data, and its figures
    // are of another walk.
    fs::create_directories(folder / "headless");
    const Exit headless =
        Run({kProgram, "--headless", "--seed", "7", "--writable", (folder / "headless").string(),
             "--script", walk, "--frames", std::to_string(frames)},
            {});
    const auto saved = [](const fs::path& file) {
      std::ifstream in(file);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string kept = saved(folder / "writable/userInfo.json");
    const bool onPath =
        headless.ok && !kept.empty() && kept == saved(folder / "headless/userInfo.json");
    const auto summary = ReadFrameSummary(errors);
    if (!game.ok || !bare.ok || !summary) {
      state.SkipWithError(("the walk or the bare window failed; see " + errors).c_str());
      return;
    }
    state.counters["peak_mib"] = game.peakMib;
    state.counters["bare_mib"] = bare.peakMib;
    state.counters["share_mib"] = game.peakMib - bare.peakMib;
    state.counters["longest_ms"] = summary->longestMs;
    state.counters["over_20ms"] = summary->overBudget;
    state.counters["decodes"] = summary->frameThreadDecodes;
    state.counters["upload_mib"] = summary->mostUploadedMib;
    state.counters["on_path"] = onPath ? 1 : 0;
  }
}
BENCHMARK(BM_Walk)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Headless(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "bench_memory_headless";
  for (auto _ : state) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Exit run =
        Run({kProgram, "--headless", "--frames", "1", "--writable", folder.string()}, {});
    if (!run.ok) {
      state.SkipWithError("the program failed");
      return;
    }
    state.counters["peak_mib"] = run.peakMib;
  }
}
BENCHMARK(BM_Headless)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bare window: SDL's renderer as the game asks for it, one 512 x 512 texture drawn over
// the window each frame, at 60 frames a second.
int BareWindow(int wide, int high, int frames) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, wide, high, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window != nullptr
          ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
          : nullptr;
  if (renderer == nullptr) return 1;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 512, 512);
  std::vector<uint32_t> pixels(512 * 512, 0xff3080c0u);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 512 * 4);
  for (int i = 0; i < frames; ++i) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Delay(16);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--bare-window") == 0) {
    return BareWindow(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
  }
  selfPath = fs::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
