/*
 * Parses the two text formats of a skeleton and answers lookups on the result. The atlas parser
 * goes line by line: the first line with content names the page image, the later ones a region
 * each. The JSON parser then builds the animations through ParseAnimation, ParseKeys and
 * ReadNumber, replacing region names by indices into the atlas, so the atlas has to be filled
 * first. Errors travel up as text, and each level puts its place in front, such as the animation,
 * then the part. Parsing stops at the first error and leaves what was read so far in the output.
 */
#include "engine/skeleton/SkeletonData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tev {

namespace {

// The carriage return counts as blank, so files with Windows line ends parse the same.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Reads the words with a stream, so a region name cannot contain blanks. The region's rectangle is
// assigned after the last check has passed.
std::string ParseRegionLine(std::string_view line, SkeletonRegion& region) {
  std::istringstream in{std::string(line)};
  std::string word;
  long long values[4];
  if (!(in >> word) || word != "region" || !(in >> region.name)) {
    return "expected \"region NAME X Y W H\"";
  }
  for (long long& v : values) {
    if (!(in >> v)) return "region " + region.name + ": expected four whole numbers";
  }
  // Also catches fractions in the last number: "16.5" is read as 16 and leaves ".5" over, which is
  // reported here.
  if (in >> word) return "region " + region.name + ": unexpected \"" + word + "\"";
  // Each bound on its own first, so the sums below cannot overflow on hostile numbers.
  constexpr long long kMaxEdge = 65536;
  // The rectangle needs a positive size and must end within the limit: x 65000 with width 600 ends
  // at 65600, past 65536, and is refused. The limits also make the casts to int below lossless.
  if (values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0 || values[0] > kMaxEdge ||
      values[1] > kMaxEdge || values[2] > kMaxEdge || values[3] > kMaxEdge ||
      values[0] + values[2] > kMaxEdge || values[1] + values[3] > kMaxEdge) {
    return "region " + region.name + ": rectangle out of range";
  }
  region.x = static_cast<int>(values[0]);
  region.y = static_cast<int>(values[1]);
  region.width = static_cast<int>(values[2]);
  region.height = static_cast<int>(values[3]);
  return {};
}

// Reads an optional number member into `out`; false when present but not a number.
bool ReadNumber(const rapidjson::Value& object, const char* name, float& out) {
  const auto it = object.FindMember(name);
  // An absent member leaves `out` as it was, so the caller's default stands. A member that must be
  // there needs its own HasMember check.
  if (it == object.MemberEnd()) return true;
  if (!it->value.IsNumber()) return false;
  const double value = it->value.GetDouble();
  // The bound keeps the value well inside the range of float, so the cast below cannot overflow.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return false;
  out = static_cast<float>(value);
  return true;
}

// Appends the keys to the part in file order. The order is checked here because EvaluateKeys finds
// its place by binary search.
std::string ParseKeys(const rapidjson::Value& keys, SkeletonPart& part) {
  if (!keys.IsArray() || keys.Empty()) return "\"keys\" must be a non-empty array";
  for (const auto& k : keys.GetArray()) {
    if (!k.IsObject() || !k.HasMember("t")) return "every key needs \"t\"";
    // A fresh key for each entry: a value left out takes the default of SkeletonKey, not the value
    // of the key before it. A key without "scaleX" has scale 1 even when the previous one had 2.
    SkeletonKey key;
    if (!ReadNumber(k, "t", key.t) || !ReadNumber(k, "x", key.x) || !ReadNumber(k, "y", key.y) ||
        !ReadNumber(k, "rotation", key.rotation) || !ReadNumber(k, "scaleX", key.scaleX) ||
        !ReadNumber(k, "scaleY", key.scaleY) || !ReadNumber(k, "alpha", key.alpha)) {
      return "key values must be numbers";
    }
    // Equal times are allowed and make a jump: with two keys at t = 1, the pose runs towards the
    // first and continues from the second.
    if (!part.keys.empty() && key.t < part.keys.back().t) return "keys out of time order";
    // With both ends in 0 to 1, the alpha interpolated between two keys stays there too.
    key.alpha = std::clamp(key.alpha, 0.0f, 1.0f);
    part.keys.push_back(key);
  }
  return {};
}

std::string ParseAnimation(const rapidjson::Value& json, const SkeletonAtlas& atlas,
                           SkeletonAnimationData& animation) {
  if (!json.IsObject()) return "must be an object";
  // ReadNumber accepts an absent member, so the presence of "duration" is tested on its own.
  if (!json.HasMember("duration") || !ReadNumber(json, "duration", animation.duration) ||
      animation.duration < 0.0f) {
    return "\"duration\" must be a number of seconds, 0 or more";
  }
  const auto parts = json.FindMember("parts");
  if (parts == json.MemberEnd() || !parts->value.IsArray()) return "\"parts\" must be an array";
  for (const auto& p : parts->value.GetArray()) {
    SkeletonPart part;
    // The part is not in the list yet, so the current size is its index, counted from 0.
    const std::string where = "part " + std::to_string(animation.parts.size());
    if (!p.IsObject()) return where + ": must be an object";
    const auto region = p.FindMember("region");
    if (region == p.MemberEnd() || !region->value.IsString()) {
      return where + ": \"region\" must be a text";
    }
    // Resolved to an index once, so playing needs no name lookup. An unknown name fails the whole
    // file here instead of leaving -1 in the part.
    part.region = atlas.FindRegion(region->value.GetString());
    if (part.region < 0) return where + ": no region \"" + region->value.GetString() + "\"";
    if (const auto blend = p.FindMember("blend"); blend != p.MemberEnd()) {
      const std::string mode = blend->value.IsString() ? blend->value.GetString() : "";
      if (mode == "additive") {
        part.blend = SkeletonBlend::Additive;
      } else if (mode != "normal") {
        return where + ": \"blend\" must be \"normal\" or \"additive\"";
      }
    }
    const auto keys = p.FindMember("keys");
    if (keys == p.MemberEnd()) return where + ": \"keys\" missing";
    if (std::string error = ParseKeys(keys->value, part); !error.empty()) {
      return where + ": " + error;
    }
    animation.regionsUsed.push_back(part.region);
    animation.parts.push_back(std::move(part));
  }
  // Several parts may show the same region: 2, 0, 2 becomes 0, 2. UsesRegion relies on this order
  // for its binary search.
  std::sort(animation.regionsUsed.begin(), animation.regionsUsed.end());
  animation.regionsUsed.erase(
      std::unique(animation.regionsUsed.begin(), animation.regionsUsed.end()),
      animation.regionsUsed.end());
  return {};
}

}  // namespace

// A linear search that gives the first match; ParseSkeletonAtlas refuses a second region of the
// same name, so there is just one.
int SkeletonAtlas::FindRegion(std::string_view name) const {
  for (size_t i = 0; i < regions.size(); ++i) {
    if (regions[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool SkeletonAnimationData::UsesRegion(int region) const {
  return std::binary_search(regionsUsed.begin(), regionsUsed.end(), region);
}

// The pointer leads into the map, so it is valid only as long as this SkeletonData lives.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  const auto it = animations.find(name);
  return it == animations.end() ? nullptr : &it->second;
}

std::string ParseSkeletonAtlas(std::string_view text, SkeletonAtlas& atlas) {
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still handled: the rest becomes empty and the loop ends
    // after this pass.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // one in a text editor.
    ++lineNumber;
    // A '#' starts a comment anywhere in a line, so neither the page name nor a region name can
    // contain one.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    line = Trim(line);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (atlas.pageFile.empty()) {
      // The page lies beside the atlas: a bare file name, never a path.
      if (line.find_first_of("/\\ \t") != std::string_view::npos || line == "..") {
        return where + "the page must be a file name beside the atlas";
      }
      atlas.pageFile = std::string(line);
      continue;
    }
    SkeletonRegion region;
    if (std::string error = ParseRegionLine(line, region); !error.empty()) return where + error;
    if (atlas.FindRegion(region.name) >= 0) return where + "region " + region.name + " twice";
    atlas.regions.push_back(std::move(region));
  }
  if (atlas.pageFile.empty()) return "no page image named";
  return {};
}

std::string ParseSkeletonJson(std::string_view text, SkeletonData& data) {
  rapidjson::Document json;
  // Iterative parsing: deep nesting in a hostile file cannot exhaust the stack.
  json.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (json.HasParseError()) {
    return std::string("not JSON: ") + rapidjson::GetParseError_En(json.GetParseError()) +
           " at offset " + std::to_string(json.GetErrorOffset());
  }
  if (!json.IsObject()) return "the top level must be an object";
  // A file without "version" is accepted. When present it has to be the integer 1; 1.0 is a
  // floating-point number to RapidJSON and is refused.
  if (const auto version = json.FindMember("version");
      version != json.MemberEnd() && !(version->value.IsInt() && version->value.GetInt() == 1)) {
    return "unsupported \"version\" (this runtime reads version 1)";
  }
  if (const auto name = json.FindMember("skeleton");
      name != json.MemberEnd() && name->value.IsString()) {
    data.name = name->value.GetString();
  }
  const auto animations = json.FindMember("animations");
  if (animations == json.MemberEnd() || !animations->value.IsObject()) {
    return "\"animations\" must be an object";
  }
  for (const auto& entry : animations->value.GetObject()) {
    SkeletonAnimationData animation;
    const std::string name = entry.name.GetString();
    if (std::string error = ParseAnimation(entry.value, data.atlas, animation); !error.empty()) {
      return "animation \"" + name + "\": " + error;
    }
    // If a name occurs twice in the file, the later animation replaces the earlier one.
    data.animations[name] = std::move(animation);
  }
  return {};
}

}  // namespace tev
