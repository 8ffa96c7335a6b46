// Reading the promotion catalogues: JSON texts from a server, so any shape at all. A value of
// the wrong type reads as absent, nesting deeper than kMaxDepth refuses the whole text, and
// nothing here throws or crashes on what a server sends.
//
// Also the rules both catalogues filter their entries by: packages and country codes in texts
// joined by "|", matched without regard to case.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace CatalogueJson {

constexpr int kMaxDepth = 64;
// What an absent text reads as.
constexpr const char* kEmpty = "empty";

// The root object; empty when the text is not JSON or its root is not an object.
std::optional<Json::Value> Parse(std::string_view text);

// The text under `key` of an object (a number or a bool in its written form); `fallback` when
// `object` is no object, the key is absent or holds an array, an object or null.
std::string Text(const Json::Value& object, const char* key, const std::string& fallback = kEmpty);
// The whole number under `key`; `fallback` when absent, not a number or out of int's range.
int Int(const Json::Value& object, const char* key, int fallback);
// The array under `key`, or an empty array.
const Json::Value& Array(const Json::Value& object, const char* key);

// A country list is present unless it is "empty", empty or "all" (ignoring case).
bool IsListPresent(std::string_view list);
// Some code of the "|" list matches `country` on the first two characters, ignoring case.
bool ListHasCountry(std::string_view list, std::string_view country);
// Whether an entry with these lists is shown in `country`: with no list present, yes; with an
// allow list, only in a listed country (the deny list is then not read); with only a deny
// list, anywhere but a listed country. Without a country only entries with no list are shown.
bool CountryAccepts(std::string_view allow, std::string_view deny, std::string_view country,
                    bool countryKnown);
// Some package of the "|" list is `package`, ignoring case; "empty" and "" list nothing.
bool ListHasPackage(std::string_view list, std::string_view package);

}  // namespace CatalogueJson
