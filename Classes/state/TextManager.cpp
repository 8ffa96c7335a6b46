// Text file reading and text lookup.
#include "state/TextManager.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

// The path is relative to whatever FileUtils::ReadText resolves and also appears in each log line
// of ReadTextFile.
constexpr const char* kTextFilePath = "GameData/text.json";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void TextManager::ReadTextData(const std::string& code) {
  textList = ReadTextFile(code);
}

std::string TextManager::GetText(GlobalTextList number) const {
  const int index = static_cast<int>(number);
  // With 16 texts loaded, numbers 0 to 15 pass and 16 is logged and answered with an empty string.
  // After a failed read the list is empty, so every number ends here.
  if (index < 0 || static_cast<size_t>(index) >= textList.size()) {
    tev::Log("TEXT : No text %d among the %zu loaded", index, textList.size());
    return std::string();
  }
  return textList[static_cast<size_t>(index)];
}

std::string TextManager::GetLocalizedFrameName(int languageIndex, std::string_view area,
                                               std::string_view path) {
  std::string prefix;
  // Index 0 with area "00_main" and path "main_everyday.webp" gives
  // "kr/00_main/main_everyday.webp". Index 1 leaves the prefix empty, so the path comes back alone
  // and the area is dropped.
  if (languageIndex == 0) prefix = "kr/";
  if (languageIndex == 2) prefix = "jp/";
  if (prefix.empty()) return std::string(path);
  return prefix.append(area).append("/").append(path);
}

std::vector<std::string> ParseTextFile(std::string_view bytes, std::string_view code,
                                       std::string* error) {
  // The text is cut after the last '}' because RapidJSON, with the flags used here, reports an
  // error for anything but whitespace after the root object.
  const size_t lastBrace = bytes.rfind('}');
  if (lastBrace == std::string_view::npos) {
    *error = "no JSON object";
    return {};
  }
  std::string_view json = bytes.substr(0, lastBrace + 1);
  // substr shortens its count for a text of fewer than three bytes, so such a text compares
  // unequal and is refused before remove_prefix could run past its end.
  if (json.substr(0, kByteOrderMark.size()) != kByteOrderMark) {
    *error = "no UTF-8 byte-order mark";
    return {};
  }
  json.remove_prefix(kByteOrderMark.size());

  rapidjson::Document document;
  // Iterative parsing: deep nesting in a damaged file cannot exhaust the stack.
  document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  // The parser counts from behind the byte-order mark. Its three bytes are added back, so a parser
  // offset of 10 is reported as byte 13 of the file.
  if (document.HasParseError()) {
    *error = std::string("not JSON (") + rapidjson::GetParseError_En(document.GetParseError()) +
             " at byte " + std::to_string(document.GetErrorOffset() + kByteOrderMark.size()) + ")";
    return {};
  }
  if (!document.IsObject()) {
    *error = "not a JSON object";
    return {};
  }
  // The key borrows the bytes of `code` with an explicit length, since a string_view need not end
  // in a null character.
  const rapidjson::Value key(rapidjson::StringRef(code.data(), code.size()));
  const auto member = document.FindMember(key);
  if (member == document.MemberEnd()) {
    *error = "no language \"" + std::string(code) + "\"";
    return {};
  }
  if (!member->value.IsArray()) {
    *error = "language \"" + std::string(code) + "\" is not an array";
    return {};
  }

  std::vector<std::string> texts;
  texts.reserve(member->value.Size());
  int notStrings = 0;
  for (const rapidjson::Value& entry : member->value.GetArray()) {
    if (entry.IsString()) {
      texts.emplace_back(entry.GetString(), entry.GetStringLength());
    } else {
      // The placeholder holds the position: ["a", 5, "c"] becomes "a", "", "c", and "c" is still
      // number 2.
      texts.emplace_back();
      ++notStrings;
    }
  }
  // This is the one case that sets *error and still returns texts, so a message alone does not
  // mean that the result is empty.
  if (notStrings > 0) {
    *error = std::to_string(notStrings) + " entries of language \"" + std::string(code) +
             "\" are not strings";
  }
  return texts;
}

std::vector<std::string> ReadTextFile(std::string_view code) {
  const std::optional<std::string> bytes = tev::FileUtils::ReadText(kTextFilePath);
  if (!bytes) {
    tev::Log("TEXT : Cannot read %s", kTextFilePath);
    return {};
  }
  std::string error;
  std::vector<std::string> texts = ParseTextFile(*bytes, code, &error);
  if (!error.empty()) tev::Log("TEXT : %s: %s", kTextFilePath, error.c_str());
  return texts;
}
