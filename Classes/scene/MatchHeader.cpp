/*
 * Builds the match display once in Init with empty texts, then lets three setters fill it
 * independently: players, counts and time. Each two-element array uses index 0 for the player on
 * the left and 1 for the opponent on the right, so one loop serves both sides. No match state is
 * kept here apart from what the nodes show.
 */
#include "scene/MatchHeader.h"

#include "bridge/MatchText.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "scene/SceneNodes.h"

namespace {

constexpr tev::Size kFlagSize{101, 69};
constexpr float kFontSize = 25;
// Clear of the clock in the middle and of the header's rim at the screen edge.
constexpr float kNameWidth = 150;
// Centre of each side's flag and name; the counts below use their own x, 40 further right.
constexpr float kSideX[2] = {90, 630};
constexpr float kCountX[2] = {130, 670};
constexpr float kCountWidth = 80;  // inside the count's plate

}  // namespace

MatchHeader* MatchHeader::Create() {
  return InitAndAutorelease(new MatchHeader());
}

bool MatchHeader::Init() {
  if (!tev::Node::Init()) return false;
  AddSceneSprite(this, "multi/multi_top.webp", {360, 1166});
  gauge = tev::ProgressTimer::Create(tev::Sprite::Create("multi/multi_gage.webp"));
  gauge->SetType(tev::ProgressTimer::Type::Bar);
  gauge->SetMidpoint({0, 0});
  // Only the width changes with the percentage, and the midpoint's x of 0 keeps the left end
  // fixed, so the bar empties towards the left.
  gauge->SetBarChangeRate({1, 0});
  gauge->SetPercentage(100);
  gauge->SetPosition(360, 1089);
  AddChild(gauge);
  for (size_t side = 0; side < 2; ++side) {
    // A placeholder picture until SetPlayers brings the real flag.
    flags[side] = AddSceneSprite(this, "none.webp", {kSideX[side], 1200});
    flags[side]->SetContentSize(kFlagSize);
    names[side] = tev::Label::CreateWithSystemFont("", "", kFontSize);
    names[side]->SetPosition(kSideX[side], 1146);
    AddChild(names[side]);
    counts[side] = tev::Label::CreateWithSystemFont("", "", kFontSize);
    counts[side]->SetPosition(kCountX[side], 1088);
    AddChild(counts[side]);
  }
  return true;
}

void MatchHeader::SetPlayers(const std::vector<std::string>& info) {
  const MatchText text = ReadMatchPieces(info);
  const MatchSide* sides[2] = {&text.own, &text.opponent};
  for (size_t side = 0; side < 2; ++side) {
    flags[side]->SetSpriteFrame(sides[side]->flagFrame);
    // Set again after the frame change, so both flags keep the same size whatever their pictures
    // measure.
    flags[side]->SetContentSize(kFlagSize);
    ShowMatchName(names[side], sides[side]->name, kNameWidth);
  }
}

void MatchHeader::SetCounts(int own, int opponent, int boxCount) {
  const int values[2] = {own, opponent};
  for (size_t side = 0; side < 2; ++side) {
    // The host's count is shown as it came; a long one shrinks to stay on its plate.
    tev::Label* count = counts[side];
    // Three of eight boxes read as "3/8".
    count->SetString(std::to_string(values[side]) + "/" + std::to_string(boxCount));
    count->FitToWidth(kCountWidth);
  }
}

void MatchHeader::SetTimeLeft(float percent) {
  gauge->SetPercentage(percent);
}
