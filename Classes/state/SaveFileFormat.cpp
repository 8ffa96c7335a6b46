#include "state/SaveFileFormat.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <limits>
#include <type_traits>
#include <variant>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using rapidjson::Value;

// One member of a saved file: its key and the record field it holds. A list with a count is
// required with at least that many entries and keeps exactly that many; every other member
// is optional, and a list without a count holds one entry per stage, of any length.
template <typename Record>
struct Member {
  const char* key;
  std::variant<bool Record::*, int Record::*, int64_t Record::*, std::vector<int> Record::*> field;
  size_t count = 0;
};

// The user file, in the order its members are written.
const Member<UserInfo> kUserMembers[] = {
    {"saveCount", &UserInfo::saveCount},
    {"seeGoldAdCount", &UserInfo::seeGoldAdCount},
    {"seeItemAdCount", &UserInfo::seeItemAdCount},
    {"gold", &UserInfo::gold},
    {"itemList", &UserInfo::itemList, UserInfo::kItemKindCount},
    {"score", &UserInfo::score, UserInfo::kScoreCount},
    {"everydayEventIndex", &UserInfo::everydayEventIndex},
    {"stageAccessCount", &UserInfo::stageAccessCount},
    {"reviewCount", &UserInfo::reviewCount},
    {"lastAccessEventTime", &UserInfo::lastAccessEventTime},
    {"moveList", &UserInfo::moveList},
    {"starList", &UserInfo::starList},
};

// The hardware file, in the order its members are written.
const Member<HardwareInfo> kHardwareMembers[] = {
    {"agree_kr", &HardwareInfo::agree_kr},   {"control", &HardwareInfo::control},
    {"sound_bgm", &HardwareInfo::sound_bgm}, {"sound_eff", &HardwareInfo::sound_eff},
    {"push", &HardwareInfo::push},
};

void WriteValue(Writer& writer, bool value) {
  writer.Bool(value);
}
void WriteValue(Writer& writer, int value) {
  writer.Int(value);
}
void WriteValue(Writer& writer, int64_t value) {
  writer.Int64(value);
}
void WriteValue(Writer& writer, const std::vector<int>& values) {
  writer.StartArray();
  for (int value : values) writer.Int(value);
  writer.EndArray();
}

template <typename Record, size_t N>
std::string WriteMembers(const Record& record, const Member<Record> (&members)[N]) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  for (const Member<Record>& member : members) {
    writer.Key(member.key);
    std::visit([&](auto field) { WriteValue(writer, record.*field); }, member.field);
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string Quoted(const char* key) {
  return std::string("\"") + key + "\"";
}

// A number that does not fit T is a wrong type, not a value to cut down.
template <typename T>
bool ReadValue(const Value& value, const char* key, size_t, T* out, std::string* error) {
  if (!value.Is<T>()) {
    *error =
        Quoted(key) + (std::is_same_v<T, bool> ? " is not true or false" : " is not an integer");
    return false;
  }
  *out = value.Get<T>();
  return true;
}

bool ReadValue(const Value& value, const char* key, size_t count, std::vector<int>* out,
               std::string* error) {
  if (!value.IsArray()) {
    *error = Quoted(key) + " is not an array";
    return false;
  }
  std::vector<int> read;
  read.reserve(value.Size());
  for (const Value& element : value.GetArray()) {
    if (!element.IsInt()) {
      *error = Quoted(key) + " holds a value that is not an integer";
      return false;
    }
    read.push_back(element.GetInt());
  }
  if (read.size() < count) {
    *error = Quoted(key) + " has fewer than " + std::to_string(count) + " entries";
    return false;
  }
  if (count > 0) read.resize(count);
  *out = std::move(read);
  return true;
}

// Reads one member into `record`; an absent optional member and a member that cannot be read
// leave its field as it is.
template <typename Record>
bool ReadMember(const Value& object, const Member<Record>& member, Record* record,
                std::string* error) {
  const auto found = object.FindMember(member.key);
  if (found == object.MemberEnd()) {
    if (member.count == 0) return true;
    *error = Quoted(member.key) + " is missing";
    return false;
  }
  return std::visit(
      [&](auto field) {
        return ReadValue(found->value, member.key, member.count, &(record->*field), error);
      },
      member.field);
}

// Every number as long as it can be written; per-stage lists with an entry for every stage.
void Widen(bool* value, size_t) {
  *value = false;
}
void Widen(int* value, size_t) {
  *value = std::numeric_limits<int>::min();
}
void Widen(int64_t* value, size_t) {
  *value = std::numeric_limits<int64_t>::min();
}
void Widen(std::vector<int>* values, size_t entries) {
  values->assign(std::max(values->size(), entries), std::numeric_limits<int>::min());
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

}  // namespace

std::string UserInfoToJson(const UserInfo& info) {
  return WriteMembers(info, kUserMembers);
}

std::unique_ptr<UserInfo> UserInfoFromJson(std::string_view text, std::string* error) {
  rapidjson::Document document;
  if (!ParseObject(text, &document, error)) return nullptr;
  auto info = std::make_unique<UserInfo>();
  for (const Member<UserInfo>& member : kUserMembers) {
    if (!ReadMember(document, member, info.get(), error)) return nullptr;
  }
  // The record also comes back from the cloud; a star count no stage can earn would leave its
  // stage button without a picture.
  for (int& stars : info->starList) stars = std::clamp(stars, 0, UserInfo::kMaxStars);
  return info;
}

size_t HeaviestUserInfoJsonSize(const UserInfo& info, size_t stageCount) {
  UserInfo heaviest = info;
  for (const Member<UserInfo>& member : kUserMembers) {
    const size_t entries = member.count == 0 ? stageCount : 0;
    std::visit([&](auto field) { Widen(&(heaviest.*field), entries); }, member.field);
  }
  return UserInfoToJson(heaviest).size();
}

std::string HardwareInfoToJson(const HardwareInfo& info) {
  return WriteMembers(info, kHardwareMembers);
}

std::optional<HardwareFileRead> HardwareInfoFromJson(std::string_view text, std::string* error) {
  rapidjson::Document document;
  if (!ParseObject(text, &document, error)) return std::nullopt;
  HardwareFileRead read;
  for (const Member<HardwareInfo>& member : kHardwareMembers) {
    std::string damage;
    if (!ReadMember(document, member, &read.info, &damage)) read.damage.push_back(damage);
  }
  const auto agree = document.FindMember("agree_kr");
  read.agreeKrPresent = agree != document.MemberEnd() && agree->value.IsBool();
  return read;
}

std::string GhostListToJson(const std::vector<int>& samples) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  writer.Key("ghostList");
  WriteValue(writer, samples);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::optional<std::vector<int>> GhostListFromJson(std::string_view text, std::string* error) {
  rapidjson::Document document;
  if (!ParseObject(text, &document, error)) return std::nullopt;
  std::vector<int> samples;
  const auto found = document.FindMember("ghostList");
  if (found != document.MemberEnd() && !ReadValue(found->value, "ghostList", 0, &samples, error)) {
    return std::nullopt;
  }
  return samples;
}
