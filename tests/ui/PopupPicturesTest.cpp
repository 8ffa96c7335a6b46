// Every popup finds all of its pictures in every language variant, and draws over the screen
// with its warm tint. The drawings are kept as PNG files in the test's writable folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/support/PopupFixture.h"
#include "ui/ExitGamePopup.h"
#include "ui/GamePausePopup.h"
#include "ui/GameResultPopup.h"
#include "ui/MessagePopup.h"
#include "ui/ShopPopup.h"

namespace {

struct Sample {
  const char* name;
  std::function<PopupLayer*()> open;
};

const Sample kSamples[] = {
    {"exit", [] { return ExitGamePopup::CreateLayer([] {}, [] {}, [] {}); }},
    {"message",
     [] {
       return MessagePopup::CreateLayer(
           "Leave this stage?", MESSAGE_POPUP_YES_NO, [] {}, [] {});
     }},
    {"pause",
     [] {
       return GamePausePopup::CreateLayer(
           false, [] {}, [] {}, [] {});
     }},
    {"shop", [] { return ShopPopup::CreateLayer(false, [] {}); }},
    {"result",
     [] {
       return GameResultPopup::CreateLayer(
           GAME_MODE_NORMAL, {0, 12, 2, 1, 21, 21}, {}, [] {}, [] {}, [] {}, [] {});
     }},
};

class PopupPicturesTest : public PopupTest {};

TEST_F(PopupPicturesTest, EveryPictureExistsInEveryLanguageVariant) {
  for (int language : {0, 1, 2}) {
    main_->languageIndex = language;
    for (const Sample& sample : kSamples) {
      SCOPED_TRACE(std::string(sample.name) + " in language " + std::to_string(language));
      log_.Clear();
      PopupLayer* popup = sample.open();
      scene_->AddChild(popup);
      Step();
      for (const std::string& line : log_.Lines()) ADD_FAILURE() << line;
      popup->RemoveFromParent();
    }
  }
}

TEST_F(PopupPicturesTest, PopupsDrawTheirTintAndPanel) {
  auto renderer = tev::SoftwareRenderer::Create(360, 640);
  ASSERT_NE(renderer, nullptr);
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    PopupLayer* popup = sample.open();
    scene_->AddChild(popup);
    StepSeconds(2.5f);  // every open animation has settled
    renderer->BeginFrame(tev::Color4B(0, 0, 0, 255));
    scene_->Visit(*renderer, tev::AffineTransform::Identity());
    renderer->EndFrame();
    EXPECT_TRUE(
        renderer->SavePng(tev::FileUtils::GetWritablePath() + "popup_" + sample.name + ".png"));

    // The top-left corner shows the tint over the black screen: 80 % of (255, 222, 143).
    const tev::Color4B corner = renderer->ReadPixels()->GetPixel(2, 2);
    EXPECT_NEAR(corner.r, 204, 2);
    EXPECT_NEAR(corner.g, 178, 2);
    EXPECT_NEAR(corner.b, 114, 2);
    popup->RemoveFromParent();
    Step();
  }
}

}  // namespace
