#include "state/MainManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "audio/AudioManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "state/FileManager.h"
#include "state/HostReports.h"
#include "state/MetaInfo.h"
#include "state/RewardedAdPopup.h"
#include "state/TextManager.h"

namespace {

MetaInfo* Meta() {
  return MetaInfo::GetInstance();
}

// The list must not be empty, as the upper bound would then be -1. The result refers into the
// list, which has to outlive it; the callers pass tables of the MetaInfo singleton.
template <typename List>
const auto& RandomEntry(const List& list) {
  return list[static_cast<size_t>(tev::RandomInt(0, static_cast<int>(list.size()) - 1))];
}

// Keeps the best value of stage `stage`, padding the list with `padding` up to it.
// Answers whether `value` replaced the entry.
template <typename Better>
bool KeepBest(std::vector<int>* list, int stage, int value, int padding, Better better) {
  const size_t index = static_cast<size_t>(stage);
  // The padding stays even when `value` is then refused. The reference below is taken after the
  // resize, which may move the entries.
  if (list->size() <= index) list->resize(index + 1, padding);
  int& entry = (*list)[index];
  if (!better(value, entry)) return false;
  entry = value;
  return true;
}

// Gold, counts, scores and the save count come from files and the host and may already stand
// at the limit of an int; a sum stops there instead of overflowing.
int SaturatedSum(int value, int amount) {
  // The sum is formed in 64 bits, where two ints cannot overflow, and only then cut back: INT_MAX
  // plus 5 stays INT_MAX.
  return static_cast<int>(std::clamp<int64_t>(int64_t{value} + amount, INT_MIN, INT_MAX));
}

int EntryOrZero(const std::vector<int>& list, int stage) {
  // The sign is tested first, because a negative stage cast to size_t would become a huge index.
  if (stage < 0 || static_cast<size_t>(stage) >= list.size()) return 0;
  return list[static_cast<size_t>(stage)];
}

}  // namespace

void MainManager::AddGold(int amount) {
  userInfo->gold = SaturatedSum(userInfo->gold, amount);
}

// `kind` is not checked here and must be an index within itemList.
void MainManager::AddItem(int kind, int amount) {
  int& count = userInfo->itemList[static_cast<size_t>(kind)];
  count = SaturatedSum(count, amount);
}

bool MainManager::UseItem(int kind) {
  if (userInfo->itemList[kind] < 1) return false;
  userInfo->itemList[kind] -= 1;
  WriteUserInfo(false, false);
  return true;
}

// `index` must be a valid row. The price is tested before anything changes, so a refusal leaves
// gold and items alone, and one write at the end saves payment and goods together.
bool MainManager::BuyItem(int index) {
  const ShopItemInfo& bundle = Meta()->shopItemList[static_cast<size_t>(index)];
  if (userInfo->gold < bundle.price) return false;
  userInfo->gold -= bundle.price;
  for (size_t kind = 0; kind < bundle.countList.size(); ++kind) {
    AddItem(static_cast<int>(kind), bundle.countList[kind]);
  }
  WriteUserInfo(false, false);
  return true;
}

bool MainManager::BuyInapp(int index) {
  const auto& packs = Meta()->inappList;
  if (index < 0 || static_cast<size_t>(index) >= packs.size()) return false;
  Grant(packs[static_cast<size_t>(index)].grantList);
  // Unlike an item bundle, a store pack is also uploaded and reported at once.
  WriteUserInfo(true, true);
  return true;
}

// Entry 0 is gold and entry k is item kind k - 1: {500, 1, 0, 2} adds 500 gold, one of kind 0 and
// two of kind 2. The list needs at least its gold entry.
void MainManager::Grant(const std::vector<int>& grantList) {
  AddGold(grantList[0]);
  for (size_t k = 1; k < grantList.size(); ++k) AddItem(static_cast<int>(k - 1), grantList[k]);
}

// A negative stage is refused outright: there is no entry to pad up to.
void MainManager::SetStar(int stage, int stars) {
  if (stage < 0) return;
  // Skipped stages are padded with one star, so GetStageClearIndex walks past them: storing 3
  // stars for stage 4 in {3, 2} gives {3, 2, 1, 1, 3}. The save below runs even when the old best
  // stays.
  KeepBest(&userInfo->starList, stage, stars, 1, [](int value, int best) { return value > best; });
  WriteUserInfo(false, false);
}

int MainManager::GetStar(int stage) const {
  return EntryOrZero(userInfo->starList, stage);
}

bool MainManager::SetMove(int stage, int moves) {
  if (stage < 0) return false;
  // The padding is a count that smaller results beat, so a first result below 99999 is stored and
  // reported as a best. GetMove therefore answers 99999 for a skipped stage, but 0 for one past
  // the end of the list.
  const bool best = KeepBest(&userInfo->moveList, stage, moves, 99999,
                             [](int value, int fewest) { return value < fewest; });
  WriteUserInfo(false, false);
  return best;
}

int MainManager::GetMove(int stage) const {
  return EntryOrZero(userInfo->moveList, stage);
}

// Stops at the first stage without stars, whatever follows: {3, 1, 0, 2} gives 1. An empty list
// gives -1, so callers that add 1 get the number of stages cleared in a row.
int MainManager::GetStageClearIndex() const {
  int last = -1;
  for (size_t i = 0; i < userInfo->starList.size() && userInfo->starList[i] > 0; ++i) {
    last = static_cast<int>(i);
  }
  return last;
}

int MainManager::GetStageSize() const {
  return Meta()->stageCount;
}

void MainManager::AddAccessCount(int amount) {
  userInfo->stageAccessCount = SaturatedSum(userInfo->stageAccessCount, amount);
}

// An equal value is no new record: it answers false and nothing is written.
bool MainManager::SetScore(int index, int value) {
  int& stored = userInfo->score[index];
  if (stored >= value) return false;
  stored = value;
  WriteUserInfo(false, false);
  return true;
}

// Goes through SetScore, so the score can only rise: an amount of zero or less, or a score already
// at INT_MAX, answers false and saves nothing.
bool MainManager::AddScore(int index, int amount) {
  return SetScore(index, SaturatedSum(userInfo->score[index], amount));
}

int MainManager::GetMultiMapRandomNum() const {
  return tev::RandomInt(Meta()->multiMapMin, Meta()->multiMapMax);
}

std::string MainManager::GetMultiFakeName() const {
  std::string name = RandomEntry(Meta()->multiFakeNameList);
  return name + std::to_string(tev::RandomInt(0, Meta()->multiFakeNameNumberMax));
}

std::string MainManager::GetMultiFakeNation() const {
  return RandomEntry(Meta()->multiFakeNationList);
}

void MainManager::CheckAchievement() const {
  const int cleared = GetStageClearIndex() + 1;
  const int wins = userInfo->score[1];
  const int best = userInfo->score[0];
  HostReports* network = hostReports;
  if (network == nullptr) return;
  const struct {
    bool reached;
    achievementType type;
  } milestones[] = {
      {cleared > 4, achievementClear5},     {cleared > 49, achievementClear50},
      {cleared > 499, achievementClear500}, {wins > 9, achievementWin10},
      {wins > 99, achievementWin100},       {wins > 499, achievementWin500},
      {best > 199, achievementScore200},    {best > 499, achievementScore500},
  };
  for (const auto& milestone : milestones) {
    if (milestone.reached) network->SendAchievementRecode(milestone.type, 0);
  }
  network->SendAchievementRecode(achievementClearCount, cleared);
  network->SendAchievementRecode(achievementWinCount, wins);
}

void MainManager::CheckLeaderboard() const {
  HostReports* network = hostReports;
  if (network == nullptr) return;
  network->SendLeaderboardRecode(leaderboardClear, GetStageClearIndex() + 1);
  network->SendLeaderboardRecode(leaderboardWin, userInfo->score[1]);
  network->SendLeaderboardRecode(leaderboardScore, userInfo->score[0]);
}

void MainManager::WriteUserInfo(bool cloudSave, bool report) {
  userInfo->saveCount = SaturatedSum(userInfo->saveCount, 1);
  FileManager::GetInstance()->WriteUserFile(userInfo.get());
  if (cloudSave && hostReports != nullptr) hostReports->SendGooglePlaySave();
  if (report) {
    CheckAchievement();
    CheckLeaderboard();
  }
}

void MainManager::WriteHardwareInfo() const {
  FileManager::GetInstance()->WriteHardFile(hardwareInfo.get());
}

void MainManager::SetAgree_Kr(bool agree) {
  hardwareInfo->agree_kr = agree;
  WriteHardwareInfo();
}

void MainManager::SetControl(int control) {
  hardwareInfo->control = control;
  WriteHardwareInfo();
}

void MainManager::SetSound_Bgm(bool on) {
  AudioManager::GetInstance()->SetBgm(on);
  hardwareInfo->sound_bgm = on;
  WriteHardwareInfo();
}

void MainManager::SetSound_Eff(bool on) {
  AudioManager::GetInstance()->SetEff(on);
  hardwareInfo->sound_eff = on;
  WriteHardwareInfo();
}

// The registration is null before a popup registers and after it withdraws; a video report
// arriving then is dropped.
void MainManager::GoldShowRwd() {
  if (goldAdPopup != nullptr) goldAdPopup->ShowRwd();
}

void MainManager::ItemShowRwd() {
  if (itemAdPopup != nullptr) itemAdPopup->ShowRwd();
}

// Both slots are compared, since one popup may stand in either or both. A newer popup that has
// taken over a slot keeps it when the older one is destroyed.
void MainManager::WithdrawAdPopup(const RewardedAdPopup* popup) {
  if (goldAdPopup == popup) goldAdPopup = nullptr;
  if (itemAdPopup == popup) itemAdPopup = nullptr;
}

void MainManager::Init() {
  // A save cut short by a kill leaves its temporary behind, and nothing else would remove it.
  tev::FileUtils::RemoveWriteLeftovers(tev::FileUtils::GetWritablePath());
  InitUUIDFromFile();
  const bool hardwareRead = InitHardwareInfoFromFile();
  userInfo.reset();  // start-up reads from nothing; a reload keeps what it has
  const bool userRead = InitUserInfoFromFile();
  isFirstRun = !hardwareRead && !userRead;
  // A player who already has a saved record counts as having agreed.
  if (userRead && !hardwareRead) SetAgree_Kr(true);
  if (userRead && isAgreeKrMissing) SetAgree_Kr(true);
  if (!hardwareRead) WriteHardwareInfo();
  InitTextFromFile();
  isInitialized = true;
  // One price text per gold pack of the store; the slots beyond them keep what they hold.
  const size_t packs = std::min(MetaInfo::GetInstance()->inappList.size(), inappPriceList.size());
  for (size_t slot = 0; slot < packs; ++slot) inappPriceList[slot].clear();
  tev::SeedRandomFromClock();

  if (hostReports != nullptr) {
    hostReports->SendAppName();
    hostReports->SendAppVersion();
    hostReports->SendUUID(uuid);
  }

  AudioManager::GetInstance()->OnCacheDataLoad();
  // Decoded while the splash shows; the first frame looked up waits for what is left.
  tev::SpriteFrameCache::GetInstance().AddSpriteFramesInBackground(
      {"pList/00_main.plist", "pList/01_ingame.plist", "pList/02_common.plist",
       "pList/04_language.plist", "pList/flag.plist", "pList/addImg.plist"});
}

void MainManager::InitUUIDFromFile() {
  FileManager* files = FileManager::GetInstance();
  std::string stored = files->ReadUUID();
  if (!stored.empty()) {
    uuid = std::move(stored);
    return;
  }
  char created[37];
  files->M_Create_UUID(created);
  tev::Log("Create UUID : %s", created);
  // In the 36-character text the four groups before the node take 8 + 4 + 4 + 4 characters and
  // four hyphens, 24 in all, so the last 12 characters are kept. Later starts read them back
  // instead of creating new ones.
  uuid = std::string(created + 24);  // the node: the part that depends on the second alone
  files->WriteUUID(uuid);
}

bool MainManager::InitHardwareInfoFromFile() {
  hardwareInfo = FileManager::GetInstance()->ReadHardFile();
  const bool read = hardwareInfo != nullptr;
  if (!read) hardwareInfo = std::make_unique<HardwareInfo>();
  // Applied for loaded and default settings alike, so the audio matches the record from the start.
  AudioManager::GetInstance()->SetBgm(hardwareInfo->sound_bgm);
  AudioManager::GetInstance()->SetEff(hardwareInfo->sound_eff);
  return read;
}

// False means that no file was read, not that there is no record: userInfo is set on every path.
// Init clears it beforehand, so at start-up a failed read leads to defaults.
bool MainManager::InitUserInfoFromFile() {
  std::unique_ptr<UserInfo> read = FileManager::GetInstance()->ReadUserFile();
  if (read != nullptr) {
    userInfo = std::move(read);
    return true;
  }
  if (userInfo != nullptr) {
    // A reload that finds no readable file keeps the record in memory: defaults in its place
    // would be written over the player's progress at the next save.
    tev::Log("MainManager : user file not readable, the record in memory is kept");
    return false;
  }
  userInfo = std::make_unique<UserInfo>();
  return false;
}

// The host may report any language number; one outside the table loads nothing.
void MainManager::InitTextFromFile() {
  const auto& codes = Meta()->languageCodeList;
  if (languageIndex < 0 || static_cast<size_t>(languageIndex) >= codes.size()) {
    tev::Log("MainManager : no language %d, texts not loaded", languageIndex);
    return;
  }
  TextManager::GetInstance()->ReadTextData(codes[static_cast<size_t>(languageIndex)]);
}
