// What bitmap and system-font labels share: UTF-8 decoding, alignment, and breaking a text
// into lines that fit a width.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tev {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Invalid bytes become U+FFFD, so a broken string still shows where it broke.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Lines of `text`: split at '\n', and when `maxWidth` > 0 wrapped so that each line measures
// at most `maxWidth` where it can. Lines break after spaces and between East Asian
// characters; a word wider than the line breaks between characters. Spaces at a wrap are
// dropped.
std::vector<std::u32string> BreakLines(std::u32string_view text, float maxWidth,
                                       const std::function<float(std::u32string_view)>& measure);

// Left edge of a line of `lineWidth` inside `areaWidth`.
float AlignedX(TextHAlignment alignment, float lineWidth, float areaWidth);
// Top of a block of `blockHeight` inside `areaHeight`, measured down from the area's top.
float AlignedTop(TextVAlignment alignment, float blockHeight, float areaHeight);

}  // namespace tev
