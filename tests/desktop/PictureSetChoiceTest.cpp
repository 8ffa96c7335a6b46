// When a window's picture set changes as it is resized or goes full screen: once its size has
// settled, and only clearly past the line, so a drag or a window near the line does not thrash.
#include "desktop/PictureSetChoice.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tev::desktop {
namespace {

struct Hold {
  float pixelsPerDesignUnit;
  int frames;
};

// The frames (counted from 0) on which a switch came, and to which set.
std::vector<std::pair<int, bool>> Switches(bool startsFiner, const std::vector<Hold>& holds) {
  PictureSetChoice choice(startsFiner);
  std::vector<std::pair<int, bool>> switches;
  int frame = 0;
  for (const Hold& hold : holds) {
    for (int i = 0; i < hold.frames; ++i, ++frame) {
      if (const auto finer = choice.Update(hold.pixelsPerDesignUnit)) {
        switches.emplace_back(frame, *finer);
      }
    }
  }
  return switches;
}

// A drag: a new size every frame.
std::vector<Hold> Drag(float from, float to, int frames) {
  std::vector<Hold> holds;
  for (int i = 0; i < frames; ++i)
    holds.push_back({from + (to - from) * float(i) / float(frames), 1});
  return holds;
}

TEST(DesktopPictureSetChoice, SwitchesOnceTheSizeSettlesClearlyPastTheLine) {
  const std::vector<std::pair<int, bool>> none;
  struct Case {
    const char* what;
    bool startsFiner;
    std::vector<Hold> holds;
    std::vector<std::pair<int, bool>> switches;
  };
  std::vector<Hold> dragUp = Drag(0.8f, 1.8f, 40);
  dragUp.push_back({1.8f, 30});
  std::vector<Hold> dragAcrossAndBack = Drag(0.8f, 1.8f, 20);
  for (const Hold& h : Drag(1.8f, 0.8f, 20)) dragAcrossAndBack.push_back(h);
  dragAcrossAndBack.push_back({0.8f, 30});
  const Case cases[] = {
      {"full screen and back",
       false,
       {{0.75f, 100}, {2.0f, 100}, {0.75f, 100}},
       {{115, true}, {215, false}}},
      {"a drag up settles", false, dragUp, {{55, true}}},
      {"a drag across and back", false, dragAcrossAndBack, none},
      {"just past the line, plain", false, {{1.05f, 100}}, none},
      {"just below the line, finer", true, {{0.95f, 100}}, none},
      {"well below, finer", true, {{0.7f, 100}}, {{15, false}}},
      {"a quarter second is not yet settled", false, {{2.0f, 15}, {2.1f, 15}}, none},
  };
  for (const Case& c : cases) EXPECT_EQ(Switches(c.startsFiner, c.holds), c.switches) << c.what;
}

TEST(DesktopPictureSetChoice, StartsFinerAboveOnePixelPerDesignUnit) {
  EXPECT_FALSE(PictureSetChoice::StartsFiner(0.75f));
  EXPECT_FALSE(PictureSetChoice::StartsFiner(1.0f));
  EXPECT_TRUE(PictureSetChoice::StartsFiner(1.05f));
}

}  // namespace
}  // namespace tev::desktop
