/*
 * Turns a string into either a list of placed bitmap glyphs or one rendered image of system text.
 * Setters that affect the layout store their value and run UpdateContent at once, so the content
 * size is current when they return. Draw sends the stored result to the renderer, after laying out
 * again if the picture set has changed. A loaded bitmap font takes precedence over the system
 * style.
 */
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/DrawColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureSetSwitch.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SpriteFrame.h"

namespace tev {

Label::Label() {
  SetAnchorPoint({0.5f, 0.5f});
}

Label* Label::Create() {
  return InitAndAutorelease(new Label());
}

Label* Label::CreateWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, float maxLineWidth) {
  Label* label = Create();
  if (label == nullptr) return nullptr;
  label->hAlignment_ = hAlignment;
  label->maxLineWidth_ = maxLineWidth;
  label->text_ = text;
  if (!label->SetBMFontFilePath(fntFile)) label->fntFile_ = fntFile;
  return label;
}

Label* Label::CreateWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, Size dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
  Label* label = Create();
  if (label == nullptr) return nullptr;
  // The fields are written directly because each setter would render the text again; the single
  // UpdateContent below covers them all.
  label->systemStyle_.fontName = fontName;
  label->systemStyle_.fontSize = fontSize;
  label->dimensions_ = dimensions;
  label->hAlignment_ = hAlignment;
  label->vAlignment_ = vAlignment;
  label->text_ = text;
  label->UpdateContent();
  return label;
}

void Label::FitToWidth(float maxWidth) {
  const float width = GetContentSize().width;
  // Layout sets the content width without regard to the scale, so repeated calls do not compound:
  // 300 wide with a limit of 240 gives 0.8 each time. Any scale set before is replaced.
  SetScale(width > maxWidth ? maxWidth / width : 1.0f);
}

void Label::SetString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  UpdateContent();
}

bool Label::SetBMFontFilePath(const std::string& fntFile) {
  auto font = BitmapFont::Load(fntFile);
  if (font == nullptr) {
    UpdateContent();
    return false;
  }
  // Reached only with a loaded font, so the old font and path stay until both can be replaced.
  bitmapFont_ = std::move(font);
  fntFile_ = fntFile;
  UpdateContent();
  return true;
}

void Label::SetBMFontSize(float size) {
  bmFontSize_ = size;
  UpdateContent();
}

void Label::SetSystemFontName(const std::string& fontName) {
  systemStyle_.fontName = fontName;
  UpdateContent();
}

void Label::SetSystemFontSize(float size) {
  systemStyle_.fontSize = size;
  UpdateContent();
}

void Label::SetDimensions(float width, float height) {
  dimensions_ = {width, height};
  UpdateContent();
}

void Label::SetMaxLineWidth(float width) {
  maxLineWidth_ = width;
  UpdateContent();
}

void Label::SetAlignment(TextHAlignment h) {
  SetAlignment(h, vAlignment_);
}

void Label::SetAlignment(TextHAlignment h, TextVAlignment v) {
  hAlignment_ = h;
  vAlignment_ = v;
  UpdateContent();
}

// Both kinds of result are cleared first, since Draw looks at the system image before the glyphs
// and would otherwise show a stale one after a change of font kind.
void Label::UpdateContent() {
  pictureSet_ = PictureSetSwitch::GetGeneration();
  missingGlyphs_ = 0;
  glyphs_.clear();
  systemImage_.Reset();
  if (bitmapFont_ != nullptr) {
    LayOutBitmapText();
  } else if (!fntFile_.empty()) {
    SetContentSize(dimensions_);  // the font failed to load: an empty label of its area
  } else {
    LayOutSystemText();
  }
}

void Label::LayOutBitmapText() {
  const BitmapFontData& font = bitmapFont_->GetData();
  const float scale = bmFontSize_ > 0 ? bmFontSize_ / font.size : 1.0f;
  // Measures a line by the same rules as the placing loop below: a character without a glyph takes
  // no width and does not become the kerning partner of the next. The two must stay in step, or
  // wrapping and alignment will not match what is drawn.
  const auto advance = [&](std::u32string_view line) {
    float width = 0;
    char32_t previous = 0;
    for (char32_t c : line) {
      if (const BitmapGlyph* g = font.FindGlyph(c)) {
        width += g->xAdvance + font.Kerning(previous, c);
        previous = c;
      }
    }
    return width * scale;
  };
  const float wrapWidth = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
  const auto lines = BreakLines(DecodeUtf8(text_), wrapWidth, advance);

  float widest = 0;
  for (const auto& line : lines) widest = std::max(widest, advance(line));
  const float lineHeight = font.lineHeight * scale;
  const float blockHeight = lineHeight * float(lines.size());
  // Each axis falls back by itself: dimensions of 200 by 0 give an area 200 wide and as high as
  // the lines.
  const Size area(dimensions_.width > 0 ? dimensions_.width : widest,
                  dimensions_.height > 0 ? dimensions_.height : blockHeight);
  SetContentSize(area);

  // Node space has y up while lines stack downward. If AlignedTop gives 10 in an area 100 high,
  // the block starts at y 90, and with a line height of 20 the second line's top is at 70.
  const float blockTop = area.height - AlignedTop(vAlignment_, blockHeight, area.height);
  for (size_t i = 0; i < lines.size(); ++i) {
    float pen = AlignedX(hAlignment_, advance(lines[i]), area.width);
    const float lineTop = blockTop - lineHeight * float(i);
    char32_t previous = 0;
    for (char32_t c : lines[i]) {
      const BitmapGlyph* g = font.FindGlyph(c);
      if (g == nullptr) {
        if (c != U' ') ++missingGlyphs_;
        continue;
      }
      pen += font.Kerning(previous, c) * scale;
      previous = c;
      // A glyph without a picture, such as a space, only moves the pen.
      if (g->rect.size.width > 0 && g->rect.size.height > 0) {
        // The offset runs down from the line's top, but the rectangle starts at its bottom edge.
        // With a line top of 90, scale 0.5, offset 4 and height 20, the glyph's top is 88 and its
        // y is 78.
        const float top = lineTop - g->yOffset * scale;
        const Rect local(pen + g->xOffset * scale, top - g->rect.size.height * scale,
                         g->rect.size.width * scale, g->rect.size.height * scale);
        glyphs_.push_back({g->page, local, g->rect});
      }
      pen += g->xAdvance * scale;
    }
  }
}

void Label::LayOutSystemText() {
  // Setting either dimension makes the maximum line width irrelevant here, even if only the height
  // is given.
  systemStyle_.dimensions =
      dimensions_.width > 0 || dimensions_.height > 0 ? dimensions_ : Size(maxLineWidth_, 0);
  systemStyle_.hAlignment = hAlignment_;
  systemStyle_.vAlignment = vAlignment_;
  // Drawn at the pictures' pixel scale, so the text is as sharp as the art beside it.
  const float scale = FileUtils::GetPictureScale();
  // Only this copy is scaled; scaling the member would enlarge the font again on every layout. At
  // scale 2 a size of 20 is rendered at 40, and an image 300 pixels wide gives a content width of
  // 150.
  SystemTextStyle style = systemStyle_;
  style.fontSize *= scale;
  style.dimensions = Size(style.dimensions.width * scale, style.dimensions.height * scale);
  SystemTextImage image = RenderSystemText(text_, style);
  if (image.texture != nullptr) image.texture->SetScale(scale);
  systemImage_ = SpriteFrame::WholeTexture(std::move(image.texture));
  missingGlyphs_ = image.missingGlyphs;
  SetContentSize(Size(image.size.width / scale, image.size.height / scale));
}

void Label::Draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  // Its font's pages, or the scale its text is drawn at, changed with the picture set.
  if (pictureSet_ != PictureSetSwitch::GetGeneration()) UpdateContent();
  const Color4B color = Modulate(DrawColor(*this), textColor_);
  thread_local QuadBatch batch;
  if (systemImage_) {
    const Size size = systemImage_->GetOriginalSize();
    batch.Begin(renderer, systemImage_->GetTexture().get(), nodeToWorld, color);
    // The image is as big as the area; its top edge is the label's top.
    batch.AddFrameRect(*systemImage_,
                       {0, GetContentSize().height - size.height, size.width, size.height},
                       {0, 0, size.width, size.height});
    batch.Flush();
    return;
  }
  // Glyphs exist only after a bitmap layout, so beyond this line bitmapFont_ is not null.
  if (glyphs_.empty()) return;
  // One call per page; most fonts have one.
  const int pages = int(bitmapFont_->GetData().pageFiles.size());
  for (int page = 0; page < pages; ++page) {
    const SpriteFrame* frame = bitmapFont_->GetPage(page);
    batch.Begin(renderer, frame->GetTexture().get(), nodeToWorld, color);
    for (const Glyph& g : glyphs_) {
      if (g.page == page) batch.AddFrameRect(*frame, g.local, g.image);
    }
    batch.Flush();
  }
}

}  // namespace tev
