// System-font text: every sentence of the game's text file, in all its languages, finds a
// glyph for every character among the installed fonts; labels wrap and align in their area.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/nodes/Label.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/render/RenderFixture.h"

namespace tev::testing {
namespace {

TEST(SystemText, EveryTextOfEveryLanguageHasAllItsGlyphs) {
  const auto json =
      FileUtils::ReadText(std::string(TEVALON_SOURCE_DIR) + "/assets/GameData/text.json");
  ASSERT_TRUE(json) << "assets/GameData/text.json is missing";
  std::string_view text = *json;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark
  rapidjson::Document doc;
  doc.Parse(text.data(), text.size());
  ASSERT_FALSE(doc.HasParseError());
  ASSERT_TRUE(doc.IsObject());
  int languages = 0;
  for (const auto& language : doc.GetObject()) {
    ++languages;
    ASSERT_TRUE(language.value.IsArray());
    for (const auto& entry : language.value.GetArray()) {
      ASSERT_TRUE(entry.IsString());
      SystemTextStyle style;
      style.fontSize = 28;
      style.dimensions = {600, 0};
      const SystemTextImage image = RenderSystemText(entry.GetString(), style);
      EXPECT_EQ(image.missingGlyphs, 0) << language.name.GetString() << ": " << entry.GetString();
      EXPECT_NE(image.texture, nullptr) << language.name.GetString() << ": " << entry.GetString();
    }
  }
  EXPECT_EQ(languages, 16);
}

TEST(SystemText, UnknownCharactersAreCountedNotFatal) {
  const SystemTextImage image = RenderSystemText("ok \xF3\xA0\x80\x80", {});  // a private-use tag
  EXPECT_EQ(image.missingGlyphs, 1);
  EXPECT_NE(image.texture, nullptr);
}

class SystemLabelTest : public RenderTest {};

TEST_F(SystemLabelTest, WrapsInsideItsAreaAndAlignsThere) {
  Label* label = Label::CreateWithSystemFont("Gold Gold Gold Gold Gold Gold", "", 30, {200, 300},
                                             TextHAlignment::Center, TextVAlignment::Center);
  EXPECT_EQ(label->GetContentSize(), Size(200, 300));
  label->SetPosition(360, 640);  // area x 260..460, y 490..790
  scene_->AddChild(label);
  Render();
  const auto inked = [&](float y0, float y1) {
    for (float y = y0; y < y1; y += 2) {
      for (float x = 262; x < 460; x += 2) {
        if (At(x, y).r > 128) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inked(600, 680));   // the block of lines sits in the middle
  EXPECT_FALSE(inked(740, 790));  // nothing at the area's top
  EXPECT_FALSE(inked(490, 540));  // nor at its bottom

  Label* single = Label::CreateWithSystemFont("Gold", "", 30);
  EXPECT_GT(single->GetContentSize().width, 30);
  EXPECT_LT(single->GetContentSize().width, 120);
  EXPECT_GT(single->GetContentSize().height, 30);
}

}  // namespace
}  // namespace tev::testing
