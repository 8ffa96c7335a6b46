// The desktop program's outside face: its flags, its script language, and a headless script
// run whose tree dump shows what the taps did.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>

#include "desktop/Flags.h"
#include "desktop/Launch.h"
#include "desktop/Program.h"
#include "desktop/ScriptRunner.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "tests/engine/render/RenderFixture.h"

namespace tev::testing {
namespace {

using desktop::FlagSet;
using desktop::Options;
using desktop::ScriptRunner;

// A single Parse call takes the built-in flags together with one the caller adds. Parsing writes
// into the Options handed to AddBuiltInFlags earlier, so that object has to outlive the FlagSet,
// which is why it is declared first.
TEST(DesktopFlags, ParseTheBuiltInFlagsAndRefuseBadOnes) {
  Options options;
  FlagSet flags;
  desktop::AddBuiltInFlags(flags, options);
  std::string stage;
  // The callback receives the word after --stage as plain text, so "12" stays a string, and
  // returning true accepts it.
  flags.AddValue("--stage", "N", "open a stage", [&](const std::string& v) {
    stage = v;
    return true;
  });
  std::string error;
  ASSERT_TRUE(flags.Parse({"--headless", "--frames", "120", "--seed", "7", "--assets", "a",
                           "--writable", "w", "--script", "s.txt", "--screenshot", "x.png",
                           "--gallery", "--stage", "12", "--developer-keys", "--version"},
                          &error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.seed, 7u);
  EXPECT_EQ(options.assets, "a");
  EXPECT_EQ(options.writable, "w");
  EXPECT_EQ(options.script, "s.txt");
  EXPECT_EQ(options.screenshot, "x.png");
  EXPECT_TRUE(options.gallery);
  EXPECT_TRUE(options.developerKeys);
  EXPECT_TRUE(options.version);
  EXPECT_EQ(stage, "12");

  // Each list breaks one rule: a flag with no value after it, a word for a number, a negative
  // count, 4294967296 (2^32, one more than 32 unsigned bits hold), digits with a tail, an unknown
  // flag, and a word without dashes.
  const std::vector<std::vector<std::string>> refused = {
      {"--frames"},        {"--frames", "ten"}, {"--frames", "-1"}, {"--seed", "4294967296"},
      {"--frames", "12x"}, {"--nope"},          {"headless"}};
  // A refused value says what the flag takes.
  EXPECT_FALSE(flags.Parse({"--frames", "-1"}, &error));
  EXPECT_EQ(error, "bad value for --frames: \"-1\" (a whole number, 0 or more)");
  for (const auto& args : refused) {
    // New Options and a new FlagSet for each list, so nothing parsed in one case can carry over
    // into the next.
    Options fresh;
    FlagSet f;
    desktop::AddBuiltInFlags(f, fresh);
    EXPECT_FALSE(f.Parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(DesktopScript, RunsCommandsInOrderAndNamesTheFailingLine) {
  ScriptRunner runner;
  std::vector<std::string> seen;
  // The count 1 is checked before the handler runs, so args[0] is there to read. "WORD" is only
  // the text for the usage message: both "say" and "say a b" end in "usage: say WORD".
  runner.AddCommand("say", 1, "WORD", [&](const std::vector<std::string>& args, std::string*) {
    seen.push_back(args[0]);
    return true;
  });
  runner.AddCommand("fail", 0, "", [](const std::vector<std::string>&, std::string* error) {
    *error = "it broke";
    return false;
  });
  // Stop is called from inside a handler while Run is still going, and the true return keeps the
  // early end from counting as a failure.
  runner.AddCommand("stop", 0, "", [&](const std::vector<std::string>&, std::string*) {
    runner.Stop();
    return true;
  });
  std::string error;
  // Comment and blank lines run nothing, extra spaces do not make extra arguments, and the second
  // word must arrive as "two", without the trailing comment or the carriage return.
  EXPECT_TRUE(runner.Run("# a comment\n\nsay one\n  say   two  # trailing\r\n", &error)) << error;
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));

  // Lines count from 1. A wrong number of arguments is reported without the command's name in
  // front, unlike an error that a handler returns.
  const struct {
    const char* script;
    const char* error;
  } failures[] = {
      {"say a\nbogus 1", "line 2: unknown command \"bogus\""},
      {"say", "line 1: usage: say WORD"},
      {"say a b", "line 1: usage: say WORD"},
      {"say a\nfail\nsay never", "line 2: fail: it broke"},
  };
  for (const auto& f : failures) {
    seen.clear();
    EXPECT_FALSE(runner.Run(f.script, &error)) << f.script;
    EXPECT_EQ(error, f.error);
  }
  // The last script leaves only "a" in the list; "never" at its end would mean that Run went on
  // past the failing line.
  EXPECT_TRUE(seen.empty() || seen.back() != "never");

  seen.clear();
  EXPECT_TRUE(runner.Run("say a\nstop\nsay b", &error));
  EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
}

// A scene with a button that hides the label beside it.
void LaunchButtonScene(const Options&) {
  Scene* scene = Scene::Create();
  Label* label = Label::CreateWithSystemFont("Hello", "", 30);
  label->SetPosition(360, 900);
  // The tag is how the test finds this label again in the dumps.
  label->SetTag(7);
  scene->AddChild(label);
  Button* button = Button::Create();
  button->SetContentSize({200, 100});
  // The script taps at these same numbers, 360 640, so the two have to change together.
  button->SetPosition(360, 640);
  button->SetName("hide");
  button->AddClickEventListener([label](Ref*) { label->SetVisible(false); });
  scene->AddChild(button);
  Director::GetInstance()->RunWithScene(scene);
}

// Searches depth first, a node before its children, and returns null when no node has the tag. The
// result points into the parsed document, so it is good only while that document lives. Each node
// visited needs an integer "tag" and a "children" array.
const rapidjson::Value* FindByTag(const rapidjson::Value& node, int tag) {
  if (node["tag"].GetInt() == tag) return &node;
  for (const auto& child : node["children"].GetArray()) {
    if (const auto* found = FindByTag(child, tag)) return found;
  }
  return nullptr;
}

TEST(DesktopProgram, HeadlessScriptTapsAndDumpsTheTree) {
  Director::GetInstance()->Reset();
  const std::filesystem::path folder = FileUtils::GetWritablePath() + "program/";
  std::filesystem::create_directories(folder);
  const std::string before = (folder / "before.json").string();
  const std::string after = (folder / "after.json").string();
  const std::string shot = (folder / "shot.png").string();
  // The first dump comes before the tap, and "wait 1" stands between the tap and the second dump,
  // so that the click has been handled by then.
  FileUtils::WriteText((folder / "run.txt").string(),
                       "wait 2\ndump " + before + "\ntap 360 640\nwait 1\ndump " + after +
                           "\nscreenshot " + shot + "\nkey back\nkey q\n");
  desktop::SetGameLauncher(&LaunchButtonScene);
  Options options;
  options.headless = true;
  options.developerKeys = true;  // for "key q"
  options.script = (folder / "run.txt").string();
  ScriptRunner runner;
  EXPECT_EQ(desktop::RunProgram(options, runner), desktop::kExitOk);
  // The launcher is set for the whole program, not for this run, so it is taken away again for the
  // tests that follow.
  desktop::SetGameLauncher(nullptr);

  // Both dumps get the same checks and differ only in "visible": hiding the label leaves it in the
  // tree, with its text and position unchanged.
  for (const auto& [path, visible] : {std::pair{before, true}, std::pair{after, false}}) {
    const auto text = FileUtils::ReadText(path);
    ASSERT_TRUE(text) << path;
    rapidjson::Document dump;
    dump.Parse(text->c_str());
    ASSERT_FALSE(dump.HasParseError()) << path;
    EXPECT_STREQ(dump["kind"].GetString(), "Scene");
    const rapidjson::Value* label = FindByTag(dump, 7);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ((*label)["kind"].GetString(), "Label");
    EXPECT_STREQ((*label)["text"].GetString(), "Hello");
    EXPECT_EQ((*label)["position"][0].GetDouble(), 360);
    EXPECT_EQ((*label)["position"][1].GetDouble(), 900);
    EXPECT_EQ((*label)["visible"].GetBool(), visible) << path;
  }
  EXPECT_TRUE(FileUtils::Exists(shot));
}

TEST(DesktopProgram, ScriptErrorsEndTheRunWithAnExitCode) {
  Director::GetInstance()->Reset();
  const std::string folder = FileUtils::GetWritablePath() + "program-error/";
  // A missing number, an unknown key name and words in place of numbers all fail. "key w" fails
  // because developerKeys stays off here, while the test above turns it on for "key q".
  const struct {
    const char* script;
  } cases[] = {{"tap 1\n"}, {"key space\n"}, {"wait x\n"}, {"tap a b\n"}, {"key w\n"}};
  for (const auto& c : cases) {
    FileUtils::WriteText(folder + "bad.txt", c.script);
    Options options;
    options.headless = true;
    options.script = folder + "bad.txt";
    ScriptRunner runner;
    EXPECT_EQ(desktop::RunProgram(options, runner), desktop::kExitScriptFailed) << c.script;
  }
  // A script file that is not there ends with the same exit code as a bad command.
  Options missing;
  missing.headless = true;
  missing.script = folder + "no-such-script.txt";
  ScriptRunner runner;
  EXPECT_EQ(desktop::RunProgram(missing, runner), desktop::kExitScriptFailed);
}

}  // namespace
}  // namespace tev::testing
