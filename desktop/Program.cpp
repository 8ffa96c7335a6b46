#include "desktop/Program.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "desktop/FocusRing.h"
#include "desktop/FolderCheck.h"
#include "desktop/FrameTimes.h"
#include "desktop/Input.h"
#include "desktop/Launch.h"
#include "desktop/PictureSetChoice.h"
#include "desktop/Screenshot.h"
#include "desktop/ScriptCommands.h"
#include "desktop/StopSignals.h"
#include "desktop/Window.h"
#include "engine/audio/MixerAudioPlayer.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/PictureSetSwitch.h"
#include "engine/render/PreparingRenderer.h"
#include "state/WritableFiles.h"

namespace tev::desktop {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
constexpr const char* kFinerPictures = "2x/";
constexpr float kFinerScale = 2.0f;

// A seeded run reads a wall clock that starts here (2026-01-01 00:00 UTC) and moves one frame
// interval per frame, so identifiers, days and saves come out the same every run.
constexpr int64_t kSeededClockStartMicros = 1767225600LL * 1000000;

// In the writable folder.
constexpr const char* kPlacementFile = WritableFiles::kWindowPlacementFile;

void SetSeededClock(long frames) {
  SetFixedClockMicroseconds(kSeededClockStartMicros + int64_t(frames) * 1000000 / 60);
}

// Runs frames: in a window with its events, drawing and pacing to the frame interval; headless
// as fast as it goes, without drawing.
class FrameLoop {
 public:
  FrameLoop(EventPump* events, std::optional<long> limit, bool seeded)
      : events_(events), limit_(limit), seeded_(seeded) {}

  // False once the program should stop: frame limit, closed window or ended director.
  // `paced` keeps headless frames to the frame interval too.
  bool Run(long frames, bool paced = false) {
    for (long i = 0; i < frames; ++i) {
      if (!RunOne(paced)) return false;
    }
    return !ShouldStop();
  }

  void RunUntilStopped() {
    while (RunOne()) {
    }
  }

  bool LimitReached() const { return limit_ && count_ >= *limit_; }
  long GetCount() const { return count_; }
  const FrameTimes& GetTimes() const { return times_; }

 private:
  bool ShouldStop() const {
    return LimitReached() || closed_ || Director::GetInstance()->IsEnded() || StopSignalled();
  }

  bool RunOne(bool paced = false) {
    if (ShouldStop()) return false;
    const uint64_t start = SDL_GetPerformanceCounter();
    FrameCosts::Take();  // what came between frames is no frame's
    if (events_ != nullptr && !events_->Pump()) {
      closed_ = true;
      return false;
    }
    Director::GetInstance()->MainLoop(float(kFrameInterval));
    ++count_;
    if (seeded_) SetSeededClock(count_);
    const double spent =
        double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    times_.Add(count_, spent, FrameCosts::Take());
    // Vsync paces most displays; this keeps 60 frames a second where it does not.
    if ((events_ != nullptr || paced) && spent < kFrameInterval) {
      SDL_Delay(Uint32((kFrameInterval - spent) * 1000.0));
    }
    return true;
  }

  EventPump* events_;  // none when headless
  std::optional<long> limit_;
  bool seeded_;
  long count_ = 0;
  bool closed_ = false;
  FrameTimes times_;
};

// The first scene's pictures are got ready before its first frame, as a fade gets a later
// scene's: until then the window shows its clear colour, for a second at most.
void ReadyFirstScene(Renderer& window) {
  constexpr double kMostSeconds = 1.0;
  Scene* scene = Director::GetInstance()->GetRunningScene();
  const uint64_t until =
      SDL_GetPerformanceCounter() + uint64_t(kMostSeconds * double(SDL_GetPerformanceFrequency()));
  while (scene != nullptr && SDL_GetPerformanceCounter() < until) {
    PreparingRenderer look(window);
    window.BeginFrame(Color4B(0, 0, 0, 255));
    scene->Visit(look, AffineTransform::Identity());
    window.EndFrame();  // uploads a part of what is prepared
    if (look.AllReady()) return;
  }
}

std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(path).string();
}

// One line on stderr, and in a message box where a window would have opened: launched from
// the desktop entry, the player sees no terminal.
int Stop(const Options& options, const std::string& line, int code) {
  std::fprintf(stderr, "tevalon: %s\n", line.c_str());
  if (!options.headless && Window::HasDisplayServer()) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "tevalon", line.c_str(), nullptr);
  }
  return code;
}

}  // namespace

std::string UsageNotes() {
  return "environment:\n"
         "  TEVALON_ASSETS             the assets folder when --assets is not given\n"
         "  TEVALON_WRITABLE           the player's folder when --writable is not given\n"
         "  XDG_DATA_HOME, HOME        where the default player's folder lies\n"
         "  LC_ALL, LC_MESSAGES, LANG  the device's country and language\n"
         "  DISPLAY, WAYLAND_DISPLAY   the display a window opens on\n"
         "  SDL_AUDIODRIVER            the sound output (disk: into SDL_DISKAUDIOFILE)\n"
         "exit codes:\n"
         "  " +
         std::to_string(kExitOk) +
         "   done\n"
         "  " +
         std::to_string(kExitNoDisplay) +
         "   no display for a window (use --headless)\n"
         "  " +
         std::to_string(kExitScriptFailed) +
         "   a script command or the screenshot failed\n"
         "  " +
         std::to_string(kExitBadFlags) +
         "  a flag is wrong, or the host log cannot be opened\n"
         "  " +
         std::to_string(kExitNoAssets) +
         "  the assets folder cannot be read\n"
         "  " +
         std::to_string(kExitNoWritable) + "  the writable folder cannot be written\n";
}

int RunProgram(const Options& options, ScriptRunner& runner,
               const std::vector<std::string>& neededAssets) {
  // The folders before anything else, the assets first: a stop writes nothing.
  if (!options.assets.empty()) FileUtils::SetAssetsRoot(Absolute(options.assets));
  if (const auto why = CheckAssetsFolder(FileUtils::GetAssetsRoot(), neededAssets)) {
    return Stop(options, *why, kExitNoAssets);
  }
  // A folder named by flag is checked before the engine takes it, which logs what it cannot
  // make; the default one is the engine's.
  const std::string writable =
      options.writable.empty() ? FileUtils::GetWritablePath() : Absolute(options.writable);
  if (const auto why = CheckWritableFolder(writable)) return Stop(options, *why, kExitNoWritable);
  if (!options.writable.empty()) FileUtils::SetWritablePath(writable);
  if (options.seed) {
    PinRandomSeed(*options.seed);
    SetSeededClock(0);
  }

  Director* director = Director::GetInstance();
  director->SetDesignResolutionSize(720, 1280, ResolutionPolicy::ExactFit);
  director->SetAnimationInterval(kFrameInterval);

  std::unique_ptr<Window> window;
  std::optional<PictureSetChoice> pictureChoice;
  std::unique_ptr<PictureSetSwitch> pictureSwitch;
  if (options.headless) {
    CatchStopSignals();
    director->SetFrameSize({720, 1280});
  } else {
    std::string error;
    window = Window::Open("tevalon", FileUtils::GetWritablePath() + kPlacementFile, &error);
    if (window == nullptr) {
      std::fprintf(stderr, "tevalon: cannot open a window (%s); run with --headless\n",
                   error.c_str());
      return kExitNoDisplay;
    }
    director->SetFrameKeepsShape(true);
    director->SetFrameSize(window->GetSize());
    // Finer than the design: the pictures drawn at two pixels per unit, where the build
    // made them (files missing there come from the plain set).
    pictureChoice.emplace(PictureSetChoice::StartsFiner(window->GetPixelsPerDesignUnit()));
    if (pictureChoice->IsFiner()) FileUtils::SetScaledAssets(kFinerPictures, kFinerScale);
    // Then it follows the window as it is resized or goes full screen.
    director->AddFrameHook([&window, &pictureChoice, &pictureSwitch, director] {
      if (const auto finer = pictureChoice->Update(window->GetPixelsPerDesignUnit())) {
        if (pictureSwitch != nullptr) pictureSwitch->Finish();
        Log("tevalon: the window moves to the %s pictures", *finer ? "finer" : "plain");
        pictureSwitch = std::make_unique<PictureSetSwitch>(*finer ? kFinerPictures : "",
                                                           *finer ? kFinerScale : 1.0f);
      }
      if (pictureSwitch != nullptr && pictureSwitch->Step(*director->GetRenderer())) {
        pictureSwitch.reset();
      }
    });
  }

  std::unique_ptr<EventPump> events;
  std::unique_ptr<FocusRing> focusRing;
  if (window != nullptr) {
    events = std::make_unique<EventPump>(window.get(), options.developerKeys);
    focusRing = std::make_unique<FocusRing>(
        window->GetRenderer(), [&events] { return events->GetKeyboardPlay().FocusBox(); });
    director->SetRenderer(focusRing.get());
  }
  // Sound in a window, or when asked: tests and tools stay silent and open no device. It
  // opens on its own thread after the other SDL subsystems, once the first frame is out.
  std::unique_ptr<MixerAudioPlayer> sound;
  int soundHook = 0, soundSteps = 0;
  if (window != nullptr || options.audio) {
    sound = std::make_unique<MixerAudioPlayer>(false);
    SetAudioPlayer(sound.get());
    // Once the first frame is out: it does not share the machine with the opening. Until
    // then the preloads of start-up wait in the player.
    soundHook = director->AddFrameHook([director, &sound, &soundHook, &soundSteps] {
      if (++soundSteps < 2) return;
      sound->StartOpening();
      director->RemoveFrameHook(soundHook);
    });
  }

  LaunchFirstScene(options);
  if (window != nullptr) ReadyFirstScene(window->GetRenderer());
  FrameLoop loop(events.get(), options.frames, options.seed.has_value());
  runner.SetFrameRunner([&loop](long frames, bool paced) { return loop.Run(frames, paced); });
  AddBuiltInCommands(runner, options.developerKeys);
  if (window != nullptr) {
    runner.AddCommand("fullscreen", 0, "", [&window](const auto&, std::string*) {
      window->ToggleFullScreen();
      return true;
    });
  }

  int exitCode = kExitOk;
  if (!options.script.empty()) {
    std::string error;
    if (!runner.RunFile(options.script, &error)) {
      std::fprintf(stderr, "tevalon: %s: %s\n", options.script.c_str(), error.c_str());
      exitCode = kExitScriptFailed;
    }
  }
  // A window stays open for play after its script; headless runs end with their script.
  if (exitCode == kExitOk && (window != nullptr || options.script.empty())) {
    if (options.frames || window != nullptr) loop.RunUntilStopped();
  }

  if (!options.screenshot.empty()) {
    std::string error;
    if (!SaveScreenshot(options.screenshot, &error)) {
      std::fprintf(stderr, "tevalon: screenshot: %s\n", error.c_str());
      if (exitCode == kExitOk) exitCode = kExitScriptFailed;
    }
  }
  if (options.frameTimes) {
    std::fputs(loop.GetTimes().Report(loop.GetCount()).c_str(), stderr);
  }
  if (window != nullptr && !window->SavePlacement()) {
    std::fprintf(stderr, "tevalon: cannot keep the window's place in %s\n", kPlacementFile);
  }
  director->SetRenderer(nullptr);
  director->Reset();
  SetAudioPlayer(nullptr);
  PinRandomSeed(std::nullopt);
  UseRealClock();
  return exitCode;
}

}  // namespace tev::desktop
