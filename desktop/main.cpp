// tevalon on the desktop: a window (or an offscreen surface with --headless), driven by the
// mouse and keys or by a script.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/Flags.h"
#include "desktop/Launch.h"
#include "desktop/Program.h"
#include "desktop/ScriptRunner.h"
#include "host/BridgeScript.h"
#include "host/DesktopSession.h"

int main(int argc, char** argv) {
  using namespace tev::desktop;
  Options options;
  FlagSet flags;
  AddBuiltInFlags(flags, options);
  std::string hostLog;
  flags.AddValue("--host-log", "FILE", "write every call of the host as one JSON line",
                 [&hostLog](const std::string& path) {
                   hostLog = path;
                   return true;
                 });
  ScriptRunner runner;
  runner.AddCommand("msg", ScriptRunner::kAnyArgs, "CODE ARG...", tev::host::RunMsgCommand);
  runner.AddCommand("entry", ScriptRunner::kAnyArgs, "NAME ARG...", tev::host::RunEntryCommand);

  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!flags.Parse(args, &error)) {
    std::fprintf(stderr, "tevalon: %s\n%s", error.c_str(), flags.Usage("tevalon").c_str());
    return kExitBadFlags;
  }
  if (options.help) {
    std::printf("%s", flags.Usage("tevalon").c_str());
    return kExitOk;
  }
  const auto host = tev::host::DesktopSession::Start(hostLog, &error);
  if (host == nullptr) {
    std::fprintf(stderr, "tevalon: --host-log: %s\n", error.c_str());
    return kExitBadFlags;
  }
  AppDelegate app;
  SetGameLauncher([&app](const Options&) { app.ApplicationDidFinishLaunching(); });
  const int code = RunProgram(options, runner);
  SDL_Quit();
  return code;
}
