/*
 * Turns a window placement into one line of JSON and back, and adjusts a placement to the displays
 * now present. Loading reads a size-limited text and parses it strictly, so a single bad member
 * rejects the whole placement. Parsing checks ranges only; whether the window can be seen is
 * decided separately by the fitting step, which needs the list of displays.
 */
#include "desktop/WindowPlacement.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace tev::desktop {

namespace {

constexpr size_t kFileLimit = 4096;
constexpr int kMaxSide = 16384;
constexpr int kMaxCoordinate = 65536;
// At least this much of the window (both ways) must lie on a display for the player to grab it.
constexpr int kMinVisible = 100;

// Writes `value` only on success; otherwise `why` names the member at fault. Both bounds are
// inclusive.
bool ReadInt(const rapidjson::Value& object, const char* name, int lo, int hi, int* value,
             std::string* why) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsInt()) {
    *why = std::string("\"") + name + "\" is not a whole number";
    return false;
  }
  const int v = member->value.GetInt();
  if (v < lo || v > hi) {
    *why = std::string("\"") + name + "\" is out of range";
    return false;
  }
  *value = v;
  return true;
}

// Length shared by two spans on one axis, zero when they are apart: a span of 400 from -50 against
// 1920 from 0 gives 350 - 0 = 350.
int Overlap(int a, int aLength, int b, int bLength) {
  return std::max(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

// The window's own side caps the demand, since a side shrunk below kMinVisible could otherwise
// never pass.
bool ShowsEnough(const WindowPlacement& p, const DisplayArea& d) {
  return Overlap(p.x, p.width, d.x, d.width) >= std::min(kMinVisible, p.width) &&
         Overlap(p.y, p.height, d.y, d.height) >= std::min(kMinVisible, p.height);
}

}  // namespace

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text, std::string* why) {
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    *why = "not a JSON object";
    return std::nullopt;
  }
  WindowPlacement p;
  if (!ReadInt(document, "x", -kMaxCoordinate, kMaxCoordinate, &p.x, why) ||
      !ReadInt(document, "y", -kMaxCoordinate, kMaxCoordinate, &p.y, why) ||
      !ReadInt(document, "width", kMinWindowSide, kMaxSide, &p.width, why) ||
      !ReadInt(document, "height", kMinWindowSide, kMaxSide, &p.height, why)) {
    return std::nullopt;
  }
  // A missing member leaves the default false, but one of the wrong type rejects the placement.
  if (const auto full = document.FindMember("fullScreen"); full != document.MemberEnd()) {
    if (!full->value.IsBool()) {
      *why = "\"fullScreen\" is not true or false";
      return std::nullopt;
    }
    p.fullScreen = full->value.GetBool();
  }
  return p;
}

std::string FormatWindowPlacement(const WindowPlacement& p) {
  return "{\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) +
         ",\"width\":" + std::to_string(p.width) + ",\"height\":" + std::to_string(p.height) +
         ",\"fullScreen\":" + (p.fullScreen ? "true" : "false") + "}\n";
}

WindowPlacement FitToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays) {
  if (displays.empty()) return p;
  const auto home = std::find_if(displays.begin(), displays.end(),
                                 [&p](const DisplayArea& d) { return ShowsEnough(p, d); });
  const DisplayArea& d = home != displays.end() ? *home : displays.front();
  if (p.width > d.width || p.height > d.height) {
    // The smaller ratio serves both sides, which keeps the shape: 1000x2000 on a 1920x1000 display
    // gives 0.5, so 500x1000.
    const double shrink = std::min(double(d.width) / p.width, double(d.height) / p.height);
    p.width = std::max(1, int(p.width * shrink));
    p.height = std::max(1, int(p.height * shrink));
  }
  // Shrinking keeps the top left corner, so a window reaching in from the left may no longer show
  // enough: at x -900, width 1000 shows 100, but width 500 shows nothing.
  if (home == displays.end() || !ShowsEnough(p, d)) {
    p.x = d.x + (d.width - p.width) / 2;
    p.y = d.y + (d.height - p.height) / 2;
  }
  return p;
}

std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path) {
  if (!FileUtils::Exists(path)) return std::nullopt;
  // The extra byte tells a file of exactly kFileLimit, still accepted, from a longer one.
  const std::optional<std::string> text = FileUtils::ReadText(path, kFileLimit + 1);
  std::string why = "unreadable";
  std::optional<WindowPlacement> placement;
  if (text && text->size() > kFileLimit) {
    why = "too large";
  } else if (text) {
    placement = ParseWindowPlacement(*text, &why);
  }
  if (!placement)
    Log("tevalon: %s: %s; the window opens at its default place", path.c_str(), why.c_str());
  return placement;
}

bool SaveWindowPlacement(const std::string& path, const WindowPlacement& placement) {
  return FileUtils::WriteAtomic(path, FormatWindowPlacement(placement));
}

}  // namespace tev::desktop
