/*
 * Turns the XML text of a plist sprite sheet into a SpriteSheet value. ParseSpriteSheet checks the
 * outer structure and the metadata first, then hands the dict of one frame after another to
 * ParseFrame. Lookups go by key name through DictValue and StringValue, so the order of keys
 * inside a dict does not matter. Nothing is kept between calls: a result is either complete or
 * empty with a message in the error string.
 */
#include "engine/render/SpriteSheet.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tev {

namespace {

using tinyxml2::XMLElement;

// "{{x,y},{w,h}}" or "{x,y}": exactly `count` finite numbers, braces and commas between.
bool ParseNumbers(const char* text, int count, float* out) {
  if (text == nullptr) return false;
  int found = 0;
  const char* p = text;
  while (*p != '\0') {
    // Separators are skipped wherever they stand, so "{{2,4},{30,40}}" yields 2, 4, 30, 40 in that
    // order.
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const float value = std::strtof(p, &end);
    // The count is tested before the write below, so a surplus number fails instead of running
    // past the end of out.
    if (end == p || !std::isfinite(value) || found == count) return false;
    out[found++] = value;
    p = end;
  }
  return found == count;
}

// The value element following <key>name</key> in a plist dict.
XMLElement* DictValue(XMLElement* dict, const char* name) {
  // Keys and values are siblings in a plist dict, so a value is found by position: the element
  // right after its key. The first of duplicate keys wins, and a key with nothing after it gives
  // null.
  for (XMLElement* key = dict->FirstChildElement("key"); key != nullptr;
       key = key->NextSiblingElement("key")) {
    const char* text = key->GetText();
    if (text != nullptr && std::strcmp(text, name) == 0) return key->NextSiblingElement();
  }
  return nullptr;
}

const char* StringValue(XMLElement* dict, const char* name) {
  XMLElement* value = DictValue(dict, name);
  // Null stands for both an absent key and a value of another type; ParseNumbers takes that null
  // and reports failure.
  if (value == nullptr || std::strcmp(value->Name(), "string") != 0) return nullptr;
  return value->GetText() != nullptr ? value->GetText() : "";
}

bool ParseFrame(XMLElement* dict, const std::string& sheetImage, SheetFrame& frame,
                std::string* error) {
  float r[4], o[2], s[2];
  if (!ParseNumbers(StringValue(dict, "frame"), 4, r)) {
    *error = "frame \"" + frame.name + "\": bad or missing \"frame\"";
    return false;
  }
  if (r[2] < 0 || r[3] < 0) {
    *error = "frame \"" + frame.name + "\": negative size";
    return false;
  }
  frame.rect = {r[0], r[1], r[2], r[3]};
  // Offset and sourceSize are optional: without a readable offset the default Vec2 is used, and
  // without a sourceSize the frame counts as untrimmed, with the size of its own rect.
  frame.offset = ParseNumbers(StringValue(dict, "offset"), 2, o) ? Vec2(o[0], o[1]) : Vec2();
  frame.sourceSize =
      ParseNumbers(StringValue(dict, "sourceSize"), 2, s) ? Size(s[0], s[1]) : Size(r[2], r[3]);
  XMLElement* rotated = DictValue(dict, "rotated");
  // A plist boolean is an empty element whose tag name is the value, <true/> or <false/>, so the
  // name is compared and not the text.
  frame.rotated = rotated != nullptr && std::strcmp(rotated->Name(), "true") == 0;
  const char* image = StringValue(dict, "textureFileName");
  frame.textureFileName = image != nullptr && *image != '\0' ? image : sheetImage;
  return true;
}

}  // namespace

std::optional<SpriteSheet> ParseSpriteSheet(std::string_view xml, std::string* error) {
  std::string ignored;
  // Pointing a null error at a local string lets the code below, and ParseFrame, write messages
  // without testing for null.
  if (error == nullptr) error = &ignored;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    *error = std::string("not XML: ") + doc.ErrorStr();
    return std::nullopt;
  }
  XMLElement* plist = doc.FirstChildElement("plist");
  XMLElement* root = plist != nullptr ? plist->FirstChildElement("dict") : nullptr;
  if (root == nullptr) {
    *error = "no plist root dict";
    return std::nullopt;
  }
  XMLElement* frames = DictValue(root, "frames");
  XMLElement* metadata = DictValue(root, "metadata");
  if (frames == nullptr || std::strcmp(frames->Name(), "dict") != 0 || metadata == nullptr ||
      std::strcmp(metadata->Name(), "dict") != 0) {
    *error = "missing \"frames\" or \"metadata\" dict";
    return std::nullopt;
  }

  SpriteSheet sheet;
  // Read before the frames, because ParseFrame falls back to this image for a frame that names
  // none.
  const char* textureFile = StringValue(metadata, "textureFileName");
  if (textureFile == nullptr || *textureFile == '\0') {
    *error = "missing \"textureFileName\"";
    return std::nullopt;
  }
  sheet.textureFileName = textureFile;
  float size[2];
  if (ParseNumbers(StringValue(metadata, "size"), 2, size)) sheet.size = {size[0], size[1]};

  for (XMLElement* key = frames->FirstChildElement("key"); key != nullptr;
       key = key->NextSiblingElement("key")) {
    XMLElement* value = key->NextSiblingElement();
    if (value == nullptr || std::strcmp(value->Name(), "dict") != 0 || key->GetText() == nullptr) {
      *error = "frame entry without a name or a dict";
      return std::nullopt;
    }
    SheetFrame frame;
    frame.name = key->GetText();
    // ParseFrame has already written the message, with the frame's name in it.
    if (!ParseFrame(value, sheet.textureFileName, frame, error)) return std::nullopt;
    sheet.frames.push_back(std::move(frame));
  }
  return sheet;
}

}  // namespace tev
