#include "state/SaveFileFormat.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <type_traits>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using rapidjson::Value;

void WriteIntArray(Writer& writer, const char* key, const std::vector<int>& values) {
  writer.Key(key);
  writer.StartArray();
  for (int value : values) writer.Int(value);
  writer.EndArray();
}

std::string Quoted(const char* key) {
  return std::string("\"") + key + "\"";
}

// Iterative parsing: a hostile file of nested brackets must not exhaust the stack.
bool ParseObject(std::string_view text, rapidjson::Document* document, std::string* error) {
  document->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (document->HasParseError()) {
    *error = std::string("not JSON (") + rapidjson::GetParseError_En(document->GetParseError()) +
             " at byte " + std::to_string(document->GetErrorOffset()) + ")";
    return false;
  }
  if (!document->IsObject()) {
    *error = "not a JSON object";
    return false;
  }
  return true;
}

// Absent members leave `out` as it is. T is int, int64_t or bool; a number that does not fit
// T is a wrong type, not a value to cut down.
template <typename T>
bool ReadMember(const Value& object, const char* key, T* out, std::string* error) {
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd()) return true;
  if (!member->value.Is<T>()) {
    *error =
        Quoted(key) + (std::is_same_v<T, bool> ? " is not true or false" : " is not an integer");
    return false;
  }
  *out = member->value.Get<T>();
  return true;
}

// Reads every element into `out`, which is replaced.
bool ReadIntArray(const Value& array, const char* key, std::vector<int>* out, std::string* error) {
  if (!array.IsArray()) {
    *error = Quoted(key) + " is not an array";
    return false;
  }
  out->clear();
  out->reserve(array.Size());
  for (const Value& element : array.GetArray()) {
    if (!element.IsInt()) {
      *error = Quoted(key) + " holds a value that is not an integer";
      return false;
    }
    out->push_back(element.GetInt());
  }
  return true;
}

bool ReadOptionalIntArray(const Value& object, const char* key, std::vector<int>* out,
                          std::string* error) {
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd()) return true;
  return ReadIntArray(member->value, key, out, error);
}

// The record keeps exactly `count` entries; longer arrays are cut, shorter ones are damage.
bool ReadFixedIntArray(const Value& object, const char* key, size_t count, std::vector<int>* out,
                       std::string* error) {
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd()) {
    *error = Quoted(key) + " is missing";
    return false;
  }
  if (!ReadIntArray(member->value, key, out, error)) return false;
  if (out->size() < count) {
    *error = Quoted(key) + " has fewer than " + std::to_string(count) + " entries";
    return false;
  }
  out->resize(count);
  return true;
}

}  // namespace

std::string UserInfoToJson(const UserInfo& info) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  writer.Key("saveCount");
  writer.Int(info.saveCount);
  writer.Key("seeGoldAdCount");
  writer.Int(info.seeGoldAdCount);
  writer.Key("seeItemAdCount");
  writer.Int(info.seeItemAdCount);
  writer.Key("gold");
  writer.Int(info.gold);
  WriteIntArray(writer, "itemList", info.itemList);
  WriteIntArray(writer, "score", info.score);
  writer.Key("everydayEventIndex");
  writer.Int(info.everydayEventIndex);
  writer.Key("stageAccessCount");
  writer.Int(info.stageAccessCount);
  writer.Key("reviewCount");
  writer.Int(info.reviewCount);
  writer.Key("lastAccessEventTime");
  writer.Int64(info.lastAccessEventTime);
  WriteIntArray(writer, "moveList", info.moveList);
  WriteIntArray(writer, "starList", info.starList);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::unique_ptr<UserInfo> UserInfoFromJson(std::string_view text, std::string* error) {
  rapidjson::Document document;
  if (!ParseObject(text, &document, error)) return nullptr;
  auto info = std::make_unique<UserInfo>();
  const bool whole =
      ReadMember(document, "saveCount", &info->saveCount, error) &&
      ReadMember(document, "seeGoldAdCount", &info->seeGoldAdCount, error) &&
      ReadMember(document, "seeItemAdCount", &info->seeItemAdCount, error) &&
      ReadMember(document, "gold", &info->gold, error) &&
      ReadFixedIntArray(document, "itemList", UserInfo::kItemKindCount, &info->itemList, error) &&
      ReadFixedIntArray(document, "score", UserInfo::kScoreCount, &info->score, error) &&
      ReadMember(document, "everydayEventIndex", &info->everydayEventIndex, error) &&
      ReadMember(document, "stageAccessCount", &info->stageAccessCount, error) &&
      ReadMember(document, "reviewCount", &info->reviewCount, error) &&
      ReadMember(document, "lastAccessEventTime", &info->lastAccessEventTime, error) &&
      ReadOptionalIntArray(document, "moveList", &info->moveList, error) &&
      ReadOptionalIntArray(document, "starList", &info->starList, error);
  if (!whole) return nullptr;
  // The record also comes back from the cloud; a star count no stage can earn would leave its
  // stage button without a picture.
  for (int& stars : info->starList) stars = std::clamp(stars, 0, UserInfo::kMaxStars);
  return info;
}

std::string HardwareInfoToJson(const HardwareInfo& info) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  writer.Key("agree_kr");
  writer.Bool(info.agree_kr);
  writer.Key("control");
  writer.Int(info.control);
  writer.Key("sound_bgm");
  writer.Bool(info.sound_bgm);
  writer.Key("sound_eff");
  writer.Bool(info.sound_eff);
  writer.Key("push");
  writer.Bool(info.push);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::unique_ptr<HardwareInfo> HardwareInfoFromJson(std::string_view text, bool* agreeKrPresent,
                                                   std::string* error) {
  rapidjson::Document document;
  if (!ParseObject(text, &document, error)) return nullptr;
  auto info = std::make_unique<HardwareInfo>();
  const bool whole = ReadMember(document, "agree_kr", &info->agree_kr, error) &&
                     ReadMember(document, "control", &info->control, error) &&
                     ReadMember(document, "sound_bgm", &info->sound_bgm, error) &&
                     ReadMember(document, "sound_eff", &info->sound_eff, error) &&
                     ReadMember(document, "push", &info->push, error);
  if (!whole) return nullptr;
  *agreeKrPresent = document.HasMember("agree_kr");
  return info;
}

std::string GhostListToJson(const std::vector<int>& samples) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  WriteIntArray(writer, "ghostList", samples);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::optional<std::vector<int>> GhostListFromJson(std::string_view text, std::string* error) {
  rapidjson::Document document;
  if (!ParseObject(text, &document, error)) return std::nullopt;
  std::vector<int> samples;
  if (!ReadOptionalIntArray(document, "ghostList", &samples, error)) return std::nullopt;
  return samples;
}
