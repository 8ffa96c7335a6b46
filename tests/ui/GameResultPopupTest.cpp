// The result of a cleared stage: staged stars, the numbers, the new-best badge, the
// interstitial rule and the replay view.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nodes/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/HostMethods.h"
#include "tests/support/PopupFixture.h"
#include "ui/GameResultPopup.h"
#include "ui/MyButton.h"

namespace {

class GameResultPopupTest : public PopupTest {
 protected:
  // After the first entry, results holds the stage, the stars, the new-best flag, the moves and
  // the best. So {0, 3, 3, 0, 20, 18} is stage 3 with three stars, no new best, 20 moves and a
  // best of 18.
  GameResultPopup* Open(const std::vector<int>& results, GameMode mode = GAME_MODE_NORMAL) {
    GameResultPopup* popup =
        GameResultPopup::CreateLayer(mode, results, {}, retry_.Callback(), next_.Callback(),
                                     cancel_.Callback(), view_.Callback());
    scene_->AddChild(popup);
    return popup;
  }
  // The skeletons of the three stars, left to right.
  static std::vector<tev::SkeletonAnimation*> StarEffects(GameResultPopup* popup) {
    std::vector<tev::SkeletonAnimation*> effects;
    for (tev::Node* n : FindNodes(popup, [](tev::Node* n) {
           auto* sprite = dynamic_cast<tev::Sprite*>(n);
           return sprite != nullptr && sprite->GetSpriteFrameName() == "result/result_star.webp";
         })) {
      // Relies on the skeleton being the first child of its star picture. The cast is not checked,
      // so another child put in front of it would break every test that looks at stars.
      effects.push_back(static_cast<tev::SkeletonAnimation*>(n->GetChildren().front()));
    }
    return effects;
  }
  static std::vector<bool> LitStars(GameResultPopup* popup) {
    std::vector<bool> lit;
    for (tev::SkeletonAnimation* effect : StarEffects(popup)) {
      // Visible alone is not enough: the skeleton must also have the star animation on track 0.
      lit.push_back(effect->IsVisible() && effect->GetAnimationName(0) == "result_star");
    }
    return lit;
  }
  // The number under a picture of the info group.
  static std::string Number(GameResultPopup* popup, const std::string& picture) {
    // Takes the first label directly below the picture. If the picture or its label is missing the
    // result is empty, which fails the comparison in the caller.
    for (tev::Node* n : FindNodes(popup, [&](tev::Node* n) {
           auto* sprite = dynamic_cast<tev::Sprite*>(n);
           return sprite != nullptr && sprite->GetSpriteFrameName() == picture;
         })) {
      for (tev::Node* child : n->GetChildren()) {
        if (auto* label = dynamic_cast<tev::Label*>(child)) return label->GetString();
      }
    }
    return "";
  }
  static bool HasNewBestBadge(GameResultPopup* popup) {
    // The badge has no picture name to search for, so it is recognised by the animation on its
    // track 0.
    return !FindNodes(popup, [](tev::Node* n) {
              auto* effect = dynamic_cast<tev::SkeletonAnimation*>(n);
              return effect != nullptr && effect->GetAnimationName(0) == "result_new";
            }).empty();
  }
  static MyButton* Next(GameResultPopup* popup) {
    // Finds the button even while it is hidden, which lets tests check that it is not shown yet.
    // There must be one, as front() on an empty list is undefined.
    return ButtonsShowing(popup, "result/result_bt_next.webp").front();
  }
  int Count(const std::vector<std::string>& names, const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  CallbackCounter retry_, next_, cancel_, view_;
};

// Stage 12 cleared in 21 moves on a 20-move solution: two stars, a new best of 21.
TEST_F(GameResultPopupTest, TwoStarsLightOneByOneThenTheNumbersFadeIn) {
  GameResultPopup* popup = Open({0, 12, 2, 1, 21, 21});
  EXPECT_EQ(Number(popup, "result/result_stage.webp"), "12");
  EXPECT_EQ(Number(popup, "result/result_moves.webp"), "21");
  EXPECT_EQ(Number(popup, "result/result_best.webp"), "21");
  EXPECT_TRUE(HasNewBestBadge(popup));
  EXPECT_EQ(HostCallCount(HostProtocol::kShowInterstitial.name), 0u);  // 12 % 3 == 0

  Step();  // 0 s: the first star
  EXPECT_EQ(LitStars(popup), (std::vector<bool>{true, false, false}));
  // The second star follows the first by 0.2 s; the third stays dark because the result has two.
  StepSeconds(0.2f);
  EXPECT_EQ(LitStars(popup), (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(IsShown(Next(popup)));
  EXPECT_EQ(Count(Effects(), "6"), 0);

  // T is when the panel opens. It is 0.7 s for two stars and 0.9 s for three, so one more star
  // delays it by the same 0.2 s that lies between stars.
  StepSeconds(0.5f);  // T = 0.7 s
  EXPECT_EQ(Count(Effects(), "6"), 1);
  EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"8"});  // after the old music's fade
  StepSeconds(0.3f);                                        // 1.0 s: exit is not taken yet
  TapNode(ButtonShowing(popup, "result/result_bt_exit.webp"));
  PressBack();
  // A back key is handled in the next frame, so without this step the check would pass before the
  // popup had seen it.
  Step();
  EXPECT_EQ(cancel_.calls, 0);
  EXPECT_EQ(Count(Effects(), "1"), 0);

  // One frame is taken off because the Step() above already used it: 1.0 s, that frame and this
  // wait make 1.2 s, which is T plus 0.5.
  StepSeconds(0.2f - 1.0f / 60);  // 1.2 s: the numbers start to fade in, next shows
  EXPECT_TRUE(IsShown(Next(popup)));
  // By 1.4 s the fade is over and the same exit tap that was ignored at 1.0 s is taken.
  StepSeconds(0.2f);
  EXPECT_EQ(LitStars(popup), (std::vector<bool>{true, true, false}));
  TapNode(ButtonShowing(popup, "result/result_bt_exit.webp"));
  EXPECT_EQ(cancel_.calls, 1);
  EXPECT_EQ(retry_.calls + next_.calls + view_.calls, 0);
  EXPECT_EQ(popup->GetParent(), nullptr);
}

TEST_F(GameResultPopupTest, StarsRiseWhileThePanelOpens) {
  GameResultPopup* popup = Open({0, 3, 3, 0, 20, 18});
  // Goes up two levels, from the skeleton to its star picture and from there to the row that moves
  // as a whole.
  tev::Node* starRow = StarEffects(popup).front()->GetParent()->GetParent();
  EXPECT_EQ(starRow->GetPosition(), tev::Vec2(360, 599));
  EXPECT_FLOAT_EQ(starRow->GetScale(), 1.3f);
  // Just short of T, so the row must not have moved or shrunk yet.
  StepSeconds(0.85f);  // T = 0.9 s
  EXPECT_EQ(starRow->GetPosition(), tev::Vec2(360, 599));
  // Brings the time to 1.4 s, half a second after T. By then the row has risen by 269, from 599 to
  // 868, and shrunk from 1.3 to its own size.
  StepSeconds(0.55f);
  EXPECT_EQ(starRow->GetPosition(), tev::Vec2(360, 868));
  EXPECT_FLOAT_EQ(starRow->GetScale(), 1.0f);
  EXPECT_FALSE(HasNewBestBadge(popup));
  EXPECT_EQ(Number(popup, "result/result_best.webp"), "18");
}

TEST_F(GameResultPopupTest, NoStarsOpenThePanelAtOnce) {
  // With no stars T is 0: the opening sound comes straight away and the next button shows after
  // 0.5 s instead of 1.2.
  GameResultPopup* popup = Open({0, 4, 0, 0, 60, 20});
  StepSeconds(0.5f);
  EXPECT_EQ(LitStars(popup), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Count(Effects(), "6"), 1);
  EXPECT_TRUE(IsShown(Next(popup)));
  StepSeconds(0.2f);
  TapNode(ButtonShowing(popup, "result/result_bt_retry.webp"));
  EXPECT_EQ(retry_.calls, 1);
}

TEST_F(GameResultPopupTest, NextFadesInWithTheNumbers) {
  GameResultPopup* popup = Open({0, 4, 0, 0, 60, 20});
  MyButton* next = Next(popup);
  auto* effect = static_cast<tev::SkeletonAnimation*>(next->GetRendererNormal()->GetChildren()[0]);
  // The stage picture belongs to the fading numbers, so its opacity is what the button's is
  // measured against.
  tev::Node* stage = FindNodes(popup, [](tev::Node* n) {
                       auto* sprite = dynamic_cast<tev::Sprite*>(n);
                       return sprite != nullptr &&
                              sprite->GetSpriteFrameName() == "result/result_stage.webp";
                     }).front();
  // The fade runs from 0.5 to 0.7 s here, so at 0.6 s the opacity is near half of 255. The wide
  // limits of 60 and 200 leave room for a frame either way.
  StepSeconds(0.6f);  // halfway through the fade
  EXPECT_TRUE(IsShown(next));
  EXPECT_GT(effect->GetDisplayedOpacity(), 60);
  EXPECT_LT(effect->GetDisplayedOpacity(), 200);
  EXPECT_NEAR(effect->GetDisplayedOpacity(), stage->GetDisplayedOpacity(), 10);
  StepSeconds(0.2f);
  EXPECT_EQ(effect->GetDisplayedOpacity(), 255);
}

TEST_F(GameResultPopupTest, NextIsNeverShownOnTheLastStage) {
  GameResultPopup* popup = Open({1, 1000, 3, 0, 40, 40});
  // Far longer than the 1.4 s a three-star result needs to finish, so a late button would have
  // appeared.
  StepSeconds(3.0f);
  EXPECT_FALSE(IsShown(Next(popup)));
}

TEST_F(GameResultPopupTest, NextShowsItsAnimationInPlaceOfItsPicture) {
  GameResultPopup* popup = Open({0, 7, 1, 0, 30, 30});
  StepSeconds(1.5f);
  MyButton* next = Next(popup);
  // The picture is fully transparent while its child below is fully opaque, so the button's own
  // opacity must not be passed on to the animation.
  EXPECT_EQ(next->GetRendererNormal()->GetDisplayedOpacity(), 0);
  auto* effect = static_cast<tev::SkeletonAnimation*>(next->GetRendererNormal()->GetChildren()[0]);
  EXPECT_EQ(effect->GetAnimationName(0), "result_next");
  EXPECT_EQ(effect->GetDisplayedOpacity(), 255);
  TapNode(next);
  EXPECT_EQ(next_.calls, 1);
}

TEST_F(GameResultPopupTest, InterstitialIsRequestedByTheStageRule) {
  struct Case {
    int stage;
    bool ad;
  };
  // The cases sit on both sides of the changes, such as 12 and 13 or 100 and 101. Stages 10 and 13
  // both leave 1 when divided by 3 but differ, so the remainder alone does not decide.
  const Case cases[] = {{1, false},  {10, false}, {11, false},  {12, false}, {13, true},
                        {16, true},  {100, true}, {101, false}, {150, true}, {151, false},
                        {300, true}, {301, true}, {999, true}};
  for (const Case& c : cases) {
    // Without this the requests of earlier stages would add up and the count could exceed 1.
    ClearRecords();
    GameResultPopup* popup = Open({0, c.stage, 1, 0, 10, 10});
    EXPECT_EQ(HostCallCount(HostProtocol::kShowInterstitial.name), c.ad ? 1u : 0u)
        << "stage " << c.stage;
    popup->RemoveFromParent();
  }
}

TEST_F(GameResultPopupTest, AFailingAdCallIsIgnored) {
  // Stage 13 is used because it does ask for an ad, so the throwing method is really reached.
  DeclareThrowingHostMethod(host_, HostProtocol::kShowInterstitial);
  GameResultPopup* popup = Open({0, 13, 1, 0, 10, 10});
  EXPECT_EQ(HostCallCount(HostProtocol::kShowInterstitial.name), 1u);
  EXPECT_NE(popup->GetParent(), nullptr);
  UndeclareHostMethod(host_, HostProtocol::kShowInterstitial);
  // Has no check of its own: the test passes if opening without the host method neither throws nor
  // crashes.
  Open({0, 13, 1, 0, 10, 10});  // no ad helper at all
}

TEST_F(GameResultPopupTest, ViewHidesThePopupUntilTheSceneShowsItAgain) {
  GameResultPopup* popup = Open({0, 5, 3, 0, 20, 20});
  StepSeconds(2.0f);
  TapNode(ButtonShowing(popup, "result/result_bt_view.webp"));
  EXPECT_EQ(view_.calls, 1);
  // The popup stays in the scene with its root node hidden, which is why ShowPopup() can bring it
  // back later.
  EXPECT_EQ(popup->GetParent(), scene_);
  EXPECT_FALSE(IsShown(popup->GetRootNode()));

  PressBack();  // nobody to answer while hidden
  Step();
  EXPECT_EQ(cancel_.calls, 0);

  // Its buttons must work at once, without going through the opening again, so no time passes
  // before the tap.
  popup->ShowPopup();
  TapNode(Next(popup));
  EXPECT_EQ(next_.calls, 1);
}

// A back key queued in the frame of the view tap finds the popup hidden and leaves nothing.
TEST_F(GameResultPopupTest, BackKeyWithTheViewTapInOneFrameStaysInTheReplay) {
  GameResultPopup* popup = Open({0, 5, 3, 0, 20, 20});
  StepSeconds(2.0f);
  // The order matters: the key is queued first but handled in the Step() below, after the tap has
  // already hidden the popup.
  PressBack();
  TapNode(ButtonShowing(popup, "result/result_bt_view.webp"));
  Step();
  EXPECT_EQ(view_.calls, 1);
  EXPECT_EQ(cancel_.calls, 0);
  EXPECT_EQ(popup->GetParent(), scene_);
}

TEST_F(GameResultPopupTest, RefreshingAgainKeepsOneBadge) {
  GameResultPopup* popup = Open({0, 5, 3, 1, 20, 20});
  // Opening has already refreshed once and added the badge, so a second refresh must replace or
  // keep it and not add another.
  popup->OnRefresh();
  EXPECT_EQ(FindNodes(popup,
                      [](tev::Node* n) {
                        auto* effect = dynamic_cast<tev::SkeletonAnimation*>(n);
                        return effect != nullptr && effect->GetAnimationName(0) == "result_new";
                      })
                .size(),
            1u);
}

TEST_F(GameResultPopupTest, AnotherModeShowsOnlyTheFrameAndExit) {
  // The result list is empty, so in this mode the popup has to open without reading any entry from
  // it.
  GameResultPopup* popup = Open({}, static_cast<GameMode>(1));
  StepSeconds(1.0f);
  std::vector<std::string> shownButtons;
  for (tev::Node* n : FindNodes(popup, [](tev::Node* n) {
         return dynamic_cast<MyButton*>(n) != nullptr && IsShown(n);
       })) {
    shownButtons.push_back(static_cast<MyButton*>(n)->GetRendererNormal()->GetSpriteFrameName());
  }
  // Comparing the whole list proves that no other button is visible, besides showing that exit is
  // there.
  EXPECT_EQ(shownButtons, std::vector<std::string>{"result/result_bt_exit.webp"});
  EXPECT_EQ(Count(Effects(), "6"), 1);
  TapNode(ButtonShowing(popup, "result/result_bt_exit.webp"));
  EXPECT_EQ(cancel_.calls, 1);
}

}  // namespace
