// Mouse clicks through the event pump: a press and release that arrive in one frame still
// leave the touch held for that frame, as the on-screen pad needs to see it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/Input.h"
#include "engine/events/EventListener.h"
#include "tests/engine/EngineFixture.h"

namespace tev::desktop {
namespace {

class ClickTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* listener = EventListenerTouchOneByOne::Create();
    listener->onTouchBegan = [this](Touch*, Event*) {
      heard_ += "began@" + std::to_string(frame_) + " ";
      return true;
    };
    listener->onTouchEnded = [this](Touch*, Event*) {
      heard_ += "ended@" + std::to_string(frame_) + " ";
    };
    director_->GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, scene_);
  }

  static void Push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 360;
    event.button.y = 640;
    SDL_PushEvent(&event);
  }

  // Each entry: the buttons that arrive before that frame's pump.
  std::string Play(EventPump& pump, const std::vector<std::vector<Uint32>>& frames) {
    heard_.clear();
    for (frame_ = 0; frame_ < int(frames.size()); ++frame_) {
      for (const Uint32 type : frames[size_t(frame_)]) Push(type);
      pump.Pump();
    }
    return heard_;
  }

  std::string heard_;
  int frame_ = 0;
};

TEST_F(ClickTest, AReleaseInThePressesFrameWaitsForTheNextFrame) {
  EventPump pump(nullptr, false);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  constexpr Uint32 kDown = SDL_MOUSEBUTTONDOWN, kUp = SDL_MOUSEBUTTONUP;
  struct Case {
    const char* what;
    std::vector<std::vector<Uint32>> frames;
    const char* heard;
  };
  const Case cases[] = {
      {"a click within one frame", {{kDown, kUp}, {}}, "began@0 ended@1 "},
      {"a held click", {{kDown}, {}, {kUp}}, "began@0 ended@2 "},
      {"a release in the next frame", {{kDown}, {kUp}, {}}, "began@0 ended@1 "},
      {"two clicks within one frame",
       {{kDown, kUp, kDown, kUp}, {}},
       "began@0 ended@0 began@0 ended@1 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Play(pump, c.frames), c.heard) << c.what;
  }
}

}  // namespace
}  // namespace tev::desktop
