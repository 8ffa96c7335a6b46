// tevalon on the desktop: a window (or an offscreen surface with --headless), driven by the
// mouse and keys or by a script.
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/Flags.h"
#include "desktop/Launch.h"
#include "desktop/MatchFlags.h"
#include "desktop/Program.h"
#include "desktop/PromotionFlags.h"
#include "desktop/ScriptRunner.h"
#include "desktop/SolveCommand.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "host/BridgeScript.h"
#include "host/DesktopSession.h"
#include "scene/GameScene.h"
#include "state/MetaInfo.h"
#include "ui/MainScene.h"

int main(int argc, char** argv) {
  using namespace tev::desktop;
  // Decoded pictures come and go in blocks of megabytes: each in memory of its own, given
  // back whole when freed, instead of a heap that would keep the largest it ever held.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  Options options;
  FlagSet flags;
  AddBuiltInFlags(flags, options);
  std::string hostLog;
  flags.AddValue("--host-log", "FILE", "write every call of the host as one JSON line",
                 [&hostLog](const std::string& path) {
                   hostLog = path;
                   return true;
                 });
  // A developer flag: after start-up, straight into a game scene of that stage.
  int stage = 0;
  const int stageCount = MetaInfo::GetInstance()->stageCount;
  flags.AddValue(
      "--stage", "N", "open stage N in a game scene after start-up",
      [&stage, stageCount](const std::string& value) {
        const auto n = ParseInteger(value);
        if (!n || *n < 1 || *n > stageCount) return false;
        stage = static_cast<int>(*n);
        return true;
      },
      "a stage from 1 to " + std::to_string(stageCount));
  tev::host::DesktopHost::Settings hostSettings;
  AddPromotionFlags(flags, hostSettings);
  AddMatchFlags(flags, hostSettings.match);
  ScriptRunner runner;
  runner.AddCommand("msg", ScriptRunner::kAnyArgs, "CODE ARG...", tev::host::RunMsgCommand);
  runner.AddCommand("entry", ScriptRunner::kAnyArgs, "NAME ARG...", tev::host::RunEntryCommand);
  runner.AddCommand("solve", 1, "FRAMES", [&runner](const auto& args, std::string* error) {
    return RunSolveCommand(runner, args, error);
  });

  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!flags.Parse(args, &error)) {
    std::fprintf(stderr, "tevalon: %s; see --help\n", error.c_str());
    return kExitBadFlags;
  }
  if (options.help) {
    std::printf("%s\n%s", flags.Usage("tevalon").c_str(), UsageNotes().c_str());
    return kExitOk;
  }
  if (options.version) {
    std::printf("tevalon %s\n", TEVALON_VERSION);
    return kExitOk;
  }
  const auto host = tev::host::DesktopSession::Start(hostLog, hostSettings, &error);
  if (host == nullptr) {
    std::fprintf(stderr, "tevalon: --host-log: %s\n", error.c_str());
    return kExitBadFlags;
  }
  tev::host::DesktopMatch& matches = host->Match();
  runner.AddCommand("match", 0, "", [&matches](const auto&, std::string*) {
    matches.StartMatching();
    return true;
  });
  for (const std::string& event : tev::host::DesktopMatch::EventNames()) {
    runner.AddEvent(event, [&matches, event] { return matches.EventCount(event); });
  }
  // The M key asks on the main scene only, as the phone's game-service button sits there.
  SetMatchRequestHandler([&matches] {
    const tev::Scene* scene = tev::Director::GetInstance()->GetRunningScene();
    if (scene == nullptr) return;
    for (const tev::Node* child : scene->GetChildren()) {
      if (dynamic_cast<const MainScene*>(child) != nullptr) matches.StartMatching();
    }
  });
  // The arrows steer while a game scene hears its keys: under a popup (paused) they move the
  // focus over the popup's buttons instead. Held down, they step as often as the pad does.
  SetSteering(
      [] {
        const tev::EventDispatcher* dispatcher = tev::Director::GetInstance()->GetEventDispatcher();
        const tev::Node* root = dispatcher->GetRoot();
        if (root == nullptr) return false;
        for (const tev::Node* child : root->GetChildren()) {
          if (dynamic_cast<const GameScene*>(child) == nullptr) continue;
          for (const tev::EventListener* listener : dispatcher->GetListenersForTarget(child)) {
            if (listener->GetType() == tev::EventListener::Type::Keyboard &&
                listener->IsEnabled() && !listener->IsPaused()) {
              return true;
            }
          }
        }
        return false;
      },
      MetaInfo::GetInstance()->moveTime);
  AppDelegate app;
  SetGameLauncher([&app, &stage](const Options&) {
    app.ApplicationDidFinishLaunching();
    if (stage > 0 && !GameScene::CanPlayStage(stage)) {
      std::fprintf(stderr, "tevalon: --stage %d: the stage file cannot be read\n", stage);
    } else if (stage > 0) {
      tev::Director::GetInstance()->ReplaceScene(GameScene::createScene(
          GAME_MODE_NORMAL, stage, 0, MetaInfo::GetInstance()->extraMoves, ""));
    }
  });
  SetLifeEventHandler([&app](bool foreground) {
    if (foreground) {
      app.ApplicationWillEnterForeground();
    } else {
      app.ApplicationDidEnterBackground();
    }
  });
  // What start-up reads before its first frame: without these the game cannot show a screen.
  const std::vector<std::string> neededAssets = {
      "GameData/text.json", "pList/00_main.plist", "pList/01_ingame.plist", "pList/02_common.plist",
      "etc/logo.png",       "spine/kalvex.json",   "spine/kalvex.atlas"};
  const int code = RunProgram(options, runner, neededAssets);
  SDL_Quit();
  return code;
}
