// Text on screen, in one of two kinds of font: a bitmap font (".fnt" with its page images,
// scaled to a font size) or an installed system font (drawn through SDL2_ttf into an image).
// Both wrap inside their dimensions (or a maximum line width) and align horizontally and
// vertically in them; without dimensions the content size is the text's own size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SystemText.h"
#include "engine/render/TextLayout.h"

namespace tev {

class Label : public Node {
 public:
  // An empty system-font label.
  static Label* Create();
  // A missing or broken font logs one line and leaves the label empty.
  static Label* CreateWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::Left,
                                 float maxLineWidth = 0);
  static Label* CreateWithSystemFont(const std::string& text, const std::string& fontName,
                                     float fontSize, Size dimensions = Size(),
                                     TextHAlignment hAlignment = TextHAlignment::Left,
                                     TextVAlignment vAlignment = TextVAlignment::Top);

  const char* GetKind() const override { return "Label"; }

  void SetString(const std::string& text);
  const std::string& GetString() const { return text_; }
  // Scales the label down so its text is at most `maxWidth` wide, or back to 1 when it fits,
  // so a number or a name of any length stays on its plate.
  void FitToWidth(float maxWidth);

  // Switches to that bitmap font; false (and no change) when it cannot be loaded.
  bool SetBMFontFilePath(const std::string& fntFile);
  const std::string& GetBMFontFilePath() const { return fntFile_; }
  bool IsBitmapFont() const { return bitmapFont_ != nullptr; }
  // The height the bitmap font is scaled to; 0 keeps the size it was drawn at.
  void SetBMFontSize(float size);
  float GetBMFontSize() const { return bmFontSize_; }

  void SetSystemFontName(const std::string& fontName);
  void SetSystemFontSize(float size);
  float GetSystemFontSize() const { return systemStyle_.fontSize; }

  void SetDimensions(float width, float height);
  Size GetDimensions() const { return dimensions_; }
  void SetMaxLineWidth(float width);
  void SetAlignment(TextHAlignment h);
  void SetAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment GetHorizontalAlignment() const { return hAlignment_; }
  TextVAlignment GetVerticalAlignment() const { return vAlignment_; }

  // Multiplied with the node's colour and opacity.
  void SetTextColor(Color4B color) { textColor_ = color; }
  Color4B GetTextColor() const { return textColor_; }

  // Characters of the current text that the font has no glyph for.
  int GetMissingGlyphCount() const { return missingGlyphs_; }

  void Draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Label();

 private:
  struct Glyph {
    int page;
    Rect local;  // node space
    Rect image;  // pixels of its page, y down
  };

  void UpdateContent();
  void LayOutBitmapText();
  void LayOutSystemText();

  std::string text_;
  std::string fntFile_;
  std::shared_ptr<const BitmapFont> bitmapFont_;
  float bmFontSize_ = 0;
  SystemTextStyle systemStyle_;
  Size dimensions_;
  float maxLineWidth_ = 0;
  TextHAlignment hAlignment_ = TextHAlignment::Left;
  TextVAlignment vAlignment_ = TextVAlignment::Top;
  Color4B textColor_{255, 255, 255, 255};
  int missingGlyphs_ = 0;

  std::vector<Glyph> glyphs_;   // bitmap fonts
  SpriteFramePtr systemImage_;  // system fonts
  uint64_t pictureSet_ = 0;     // the picture set's generation it was laid out in
};

}  // namespace tev
