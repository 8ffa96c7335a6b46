#include "state/FileManager.h"

#include <cstdio>
#include <optional>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "state/SaveFileFormat.h"
#include "state/WritableFiles.h"

namespace {

using WritableFiles::kGhostFilePrefix;
constexpr const char* kUserFileName = WritableFiles::kUserFile;
constexpr const char* kHardFileName = WritableFiles::kHardFile;
constexpr const char* kUuidFileName = WritableFiles::kUuidFile;
constexpr size_t kUuidLineLimit = 99;

// Moves a damaged saved file out of the way without destroying it, so the player (or support)
// can still recover it, and the game starts from defaults instead of refusing to run.
void KeepAside(const std::string& folder, const char* name, const std::string& reason) {
  const std::string from = folder + name;
  std::string aside = from + ".unreadable-" + std::to_string(tev::NowSeconds());
  for (int n = 2; tev::FileUtils::Exists(aside); ++n) {
    aside = from + ".unreadable-" + std::to_string(tev::NowSeconds()) + "-" + std::to_string(n);
  }
  if (std::rename(from.c_str(), aside.c_str()) == 0) {
    tev::Log("FileManager : %s is not a saved record (%s); kept aside as %s", name, reason.c_str(),
             aside.substr(folder.size()).c_str());
  } else {
    tev::Log("FileManager : %s is not a saved record (%s); it could not be kept aside", name,
             reason.c_str());
  }
}

}  // namespace

std::string FileManager::PathOf(std::string_view name) {
  return tev::FileUtils::GetWritablePath() + std::string(name);
}

std::string FileManager::GhostFileName(int map) {
  return kGhostFilePrefix + std::to_string(map) + ".txt";
}

std::string FileManager::ParseUserFile_ToStr(const UserInfo* info) const {
  return UserInfoToJson(*info);
}

// The read limit guards against absurd input, the same way for the file and for a saved game
// from the host: a record is taken only when it can be read back however it grows in play, so
// a record the game took or wrote is never set aside for its size.
std::unique_ptr<UserInfo> FileManager::UserRecordOf(std::string_view text, std::string* error) {
  if (text.size() > kReadLimit) {
    *error = "longer than " + std::to_string(kReadLimit) + " bytes";
    return nullptr;
  }
  auto info = UserInfoFromJson(text, error);
  if (info == nullptr) return nullptr;
  const size_t stages = static_cast<size_t>(MetaInfo::GetInstance()->stageCount);
  if (const size_t heaviest = HeaviestUserInfoJsonSize(*info, stages); heaviest > kReadLimit) {
    *error = "could grow to " + std::to_string(heaviest) + " bytes, more than " +
             std::to_string(kReadLimit);
    return nullptr;
  }
  return info;
}

std::unique_ptr<UserInfo> FileManager::ParseUserFile_ToInfo(std::string_view text) const {
  std::string error;
  auto info = UserRecordOf(text, &error);
  if (info == nullptr) tev::Log("FileManager : user record rejected : %s", error.c_str());
  return info;
}

void FileManager::WriteUserFile(const UserInfo* info) const {
  if (info != nullptr) WriteUserFile(ParseUserFile_ToStr(info));
}

void FileManager::WriteUserFile(std::string_view text) const {
  tev::FileUtils::WriteAtomic(PathOf(kUserFileName), text);
}

std::unique_ptr<UserInfo> FileManager::ReadUserFile() const {
  // One byte past the limit, so a file too long is told from one cut short.
  const std::optional<std::string> text =
      tev::FileUtils::ReadText(PathOf(kUserFileName), kReadLimit + 1);
  if (!text) return nullptr;
  std::string error;
  auto info = UserRecordOf(*text, &error);
  if (info == nullptr) KeepAside(tev::FileUtils::GetWritablePath(), kUserFileName, error);
  return info;
}

void FileManager::WriteHardFile(const HardwareInfo* info) const {
  if (info != nullptr)
    tev::FileUtils::WriteAtomic(PathOf(kHardFileName), HardwareInfoToJson(*info));
}

// Every member is optional: one that cannot be read takes its default, the others keep their
// values, and the file is rewritten at once so the damage is reported a single time.
std::unique_ptr<HardwareInfo> FileManager::ReadHardFile() const {
  const std::optional<std::string> text =
      tev::FileUtils::ReadText(PathOf(kHardFileName), kReadLimit);
  if (!text) return nullptr;
  std::string error;
  std::optional<HardwareFileRead> read = HardwareInfoFromJson(*text, &error);
  if (!read) {
    KeepAside(tev::FileUtils::GetWritablePath(), kHardFileName, error);
    return nullptr;
  }
  if (!read->damage.empty()) {
    std::string reasons;
    for (const std::string& reason : read->damage) {
      reasons += (reasons.empty() ? "" : ", ") + reason;
    }
    tev::Log("FileManager : %s : %s; default used and the file rewritten", kHardFileName,
             reasons.c_str());
    WriteHardFile(&read->info);
  }
  MainManager::GetInstance()->isAgreeKrMissing = !read->agreeKrPresent;
  return std::make_unique<HardwareInfo>(read->info);
}

void FileManager::WriteUUID(const std::string& uuid) const {
  tev::FileUtils::WriteAtomic(PathOf(kUuidFileName), uuid);
}

std::string FileManager::ReadUUID() const {
  std::string text = tev::FileUtils::ReadText(PathOf(kUuidFileName), kUuidLineLimit).value_or("");
  const size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd != std::string::npos) text.resize(lineEnd);
  return text;
}

void FileManager::WriteGhostFile(int map, const std::vector<int>& samples) const {
  tev::FileUtils::WriteAtomic(PathOf(GhostFileName(map)), GhostListToJson(samples));
}

std::vector<int> FileManager::ReadGhostFile(int map) const {
  const std::string name = GhostFileName(map);
  const std::optional<std::string> text = tev::FileUtils::ReadText(PathOf(name), kReadLimit);
  if (!text) return {};
  std::string error;
  std::optional<std::vector<int>> samples = GhostListFromJson(*text, &error);
  if (!samples) {
    tev::Log("FileManager : %s ignored : %s", name.c_str(), error.c_str());
    return {};
  }
  return std::move(*samples);
}

std::unique_ptr<MapFileData> FileManager::ReadMapFile(int map) const {
  const std::string path = "mapData/mapData" + std::to_string(map) + ".json";
  const std::optional<std::string> bytes = tev::FileUtils::ReadText(path);
  if (!bytes) {
    tev::Log("FileManager : %s cannot be read", path.c_str());
    return nullptr;
  }
  std::string error;
  auto data = ParseMapFile(*bytes, &error);
  if (data == nullptr) tev::Log("FileManager : %s rejected : %s", path.c_str(), error.c_str());
  return data;
}
