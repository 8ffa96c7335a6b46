/*
 * Reads JSON of unknown shape and applies the country and package filters. Parse yields a root
 * object; Text, Int and Array then read members of it or of its entries, testing the type before
 * the access and giving a fallback otherwise. The list functions cut a text at its bars and
 * compare it piece by piece.
 */
#include "cross/CatalogueJson.h"

#include <json/reader.h>

#include <climits>
#include <memory>

#include "bridge/TextPieces.h"

namespace CatalogueJson {

std::optional<Json::Value> Parse(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["stackLimit"] = kMaxDepth;
  // Anything but white space or comments after the root value makes the parse fail, so "{} x" is
  // refused.
  builder["failIfExtra"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  try {
    // The reader throws when the nesting passes the stack limit.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return {};
  } catch (const std::exception&) {
    return {};
  }
  if (!root.isObject()) return {};
  return root;
}

std::string Text(const Json::Value& object, const char* key, const std::string& fallback) {
  // find accepts only an object or null, and an entry of a server's array can be of any type.
  if (!object.isObject()) return fallback;
  const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
  if (value == nullptr) return fallback;
  if (value->isString()) return value->asString();
  if (value->isBool() || value->isIntegral() || value->isDouble()) return value->asString();
  return fallback;
}

int Int(const Json::Value& object, const char* key, int fallback) {
  if (!object.isObject()) return fallback;
  const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
  // isInt also accepts a real number without a fraction: 5.0 reads as 5, while 2.5 and the text
  // "5" give the fallback.
  if (value == nullptr || !value->isInt()) return fallback;
  return value->asInt();
}

const Json::Value& Array(const Json::Value& object, const char* key) {
  // Static, so the reference outlives the call. A found array is a reference into `object`, which
  // must stay alive while it is used.
  static const Json::Value none(Json::arrayValue);
  if (!object.isObject()) return none;
  const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
  return value != nullptr && value->isArray() ? *value : none;
}

bool IsListPresent(std::string_view list) {
  return !list.empty() && !EqualsIgnoringCase(list, kEmpty) && !EqualsIgnoringCase(list, "all");
}

bool ListHasCountry(std::string_view list, std::string_view country) {
  for (const std::string& code : CutAtBars(list)) {
    // Both sides are cut to two characters, so "USA" matches "us".
    if (EqualsIgnoringCase(std::string_view(code).substr(0, 2), country.substr(0, 2))) return true;
  }
  return false;
}

bool CountryAccepts(std::string_view allow, std::string_view deny, std::string_view country,
                    bool countryKnown) {
  const bool hasAllow = IsListPresent(allow);
  const bool hasDeny = IsListPresent(deny);
  if (!countryKnown) return !hasAllow && !hasDeny;
  if (hasAllow) return ListHasCountry(allow, country);
  if (hasDeny) return !ListHasCountry(deny, country);
  return true;
}

bool ListHasPackage(std::string_view list, std::string_view package) {
  if (list.empty() || list == kEmpty) return false;
  for (const std::string& piece : CutAtBars(list)) {
    // The whole piece must match here, not just its first characters.
    if (EqualsIgnoringCase(piece, package)) return true;
  }
  return false;
}

}  // namespace CatalogueJson
