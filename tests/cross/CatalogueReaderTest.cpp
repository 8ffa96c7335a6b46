// The parts of the catalogue readers that take no network: which names a picture may be
// written under, JSON of any shape, and the country and package lists.
#include <gtest/gtest.h>

#include <string>

#include "cross/CatalogueJson.h"
#include "cross/PictureStore.h"

namespace {

// A reserved name is refused even with the picture extension added, so "userInfo.json.webp" fails
// although it ends correctly. The length limit counts the extension: 123 letters plus the five
// characters of ".webp" just fit.
TEST(PictureNameTest, OnlyPlainPictureNamesOutsideTheGamesFilesPass) {
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"promo_1-b.webp", true},
      {"A.b.webp", true},
      {std::string(123, 'a') + ".webp", true},  // 128 characters
      {std::string(124, 'a') + ".webp", false},
      {std::string(10000, 'a') + ".webp", false},
      {"", false},
      {".webp", false},
      {".hidden.webp", false},
      {"webp", false},
      {"x.png", false},  // another extension
      {"x.webpx", false},
      {"../x.webp", false},
      {"..", false},
      {"%2e%2e%2fx.webp", false},
      {"a b.webp", false},
      {"a\\b.webp", false},
      {std::string("a\0b.webp", 8), false},
      {"userInfo.json", false},
      {"userInfo.json.webp", false},
      {"hardwareInfo.json.webp", false},
      {"UUID", false},
      {"UUID.webp", false},
      {"mapData_G30.txt", false},
      {"mapData_G30.webp", false},
      {"settings.sqlite", false},
      {"settings.sqlite-journal.webp", false},
  };
  // The trace is cut to 40 characters because one of the names is 10,000 letters long.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 40));
    EXPECT_EQ(PictureStore::IsPictureName(c.name, ".webp"), c.ok);
  }
  // Every string ends with an empty extension, so a bare suffix check would accept this name.
  EXPECT_FALSE(PictureStore::IsPictureName("x.webp", "")) << "no extension configured";
  // The host picks the extension: with "json", the desktop program's own files are in reach.
  EXPECT_TRUE(PictureStore::IsPictureName("promo.json", ".json"));
  // These names have the configured extension, just like promo.json, so here the refusal has to
  // come from the name itself.
  for (const char* name : {"cloudSave.json", "window.json", "userInfo.json", "hardwareInfo.json"}) {
    EXPECT_FALSE(PictureStore::IsPictureName(name, ".json")) << name;
  }
}

// LocalPath returns an empty string when no usable name is left: the first address is cut to
// userInfo.json, a reserved name, and the second ends in a slash and leaves nothing.
TEST(PictureNameTest, TheNameIsThePartAfterTheLastSlash) {
  EXPECT_EQ(PictureStore::NameOfAddress("http://h/a/b/c.webp"), "c.webp");
  EXPECT_EQ(PictureStore::NameOfAddress("c.webp"), "c.webp");
  EXPECT_EQ(PictureStore::NameOfAddress("http://h/a/"), "");
  EXPECT_EQ(PictureStore::LocalPath("http://h/../userInfo.json", ".json"), "");
  EXPECT_EQ(PictureStore::LocalPath("http://h/x/", ".webp"), "");
}

// Failure is reported as an empty optional. The `deepObject` text has an object at its root, so
// only its nesting can get it refused, while `deep` would already fail for being an array.
TEST(CatalogueJsonTest, ReadsOnlyObjectsAndNeverThrows) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepObject = "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
  for (const std::string& text :
       {std::string(""), std::string("{"), std::string("[1,2]"), std::string("\"x\""),
        std::string("null"), std::string("{\"a\":1,}x"), deep, deepObject,
        std::string("{\"a\":\"\\ud800\"}garbage")}) {
    SCOPED_TRACE(text.substr(0, 20));
    EXPECT_FALSE(CatalogueJson::Parse(text).has_value());
  }
  // Sixty-one levels must still read and the 5,001 of `deepObject` must not, so the nesting limit
  // has to lie between the two.
  const std::string nested = "{\"a\":" + std::string(60, '[') + std::string(60, ']') + "}";
  EXPECT_TRUE(CatalogueJson::Parse(nested).has_value()) << "ordinary nesting reads";
}

TEST(CatalogueJsonTest, AValueOfTheWrongTypeReadsAsAbsent) {
  const auto root = CatalogueJson::Parse(
      R"({"text":"a","number":7,"big":1e300,"neg":-3,"yes":true,"list":[1],"map":{},"none":null,
          "items":[{"x":1},"y",3]})");
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(CatalogueJson::Text(*root, "text"), "a");
  EXPECT_EQ(CatalogueJson::Text(*root, "number"), "7");
  EXPECT_EQ(CatalogueJson::Text(*root, "yes"), "true");
  for (const char* key : {"list", "map", "none", "missing"}) {
    EXPECT_EQ(CatalogueJson::Text(*root, key), "empty") << key;
  }
  EXPECT_EQ(CatalogueJson::Int(*root, "number", 10), 7);
  EXPECT_EQ(CatalogueJson::Int(*root, "neg", 10), -3);
  // 1e300 does not fit an int, so the caller's default comes back instead of a converted number.
  for (const char* key : {"text", "big", "list", "missing"}) {
    EXPECT_EQ(CatalogueJson::Int(*root, key, 10), 10) << key;
  }
  // Array keeps elements of every type, and gives something of size 0 for a member that is no
  // array, so callers can loop without checking first.
  EXPECT_EQ(CatalogueJson::Array(*root, "items").size(), 3u);
  EXPECT_EQ(CatalogueJson::Array(*root, "text").size(), 0u);
  // Elements that are no objects have no members.
  const Json::Value& items = CatalogueJson::Array(*root, "items");
  EXPECT_EQ(CatalogueJson::Text(items[1], "x"), "empty");
  EXPECT_EQ(CatalogueJson::Int(items[2], "x", 5), 5);
}

// An allow list that names countries decides alone. The deny list counts only when the allow list
// is "empty" or "all": with "empty" and "KR|jp", JP is hidden and US is shown.
TEST(CatalogueJsonTest, CountryListsDecideWhereAnEntryShows) {
  const struct {
    const char* allow;
    const char* deny;
    const char* country;
    bool known;
    bool shown;
  } cases[] = {
      {"empty", "empty", "KR", true, true},
      {"ALL", "", "KR", true, true},
      {"KR|JP", "empty", "kr", true, true},
      {"KR|JP", "empty", "US", true, false},
      {"US", "US", "US", true, true},  // the allow list wins over the deny list
      {"US", "KR", "KR", true, false},
      {"empty", "KR|jp", "JP", true, false},
      {"empty", "KR|JP", "US", true, true},
      {"KRW", "empty", "KR-x", true, true},  // first two characters only
      {"K", "empty", "KR", true, false},
      {"empty", "all", "", false, true},  // without a country only list-free entries show
      {"KR", "empty", "", false, false},
      {"empty", "KR", "", false, false},
  };
  // Two characters of each side are compared, ignoring case: "KRW" and "KR-x" both become KR and
  // match, while "K" is too short to match KR.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.allow) + " / " + c.deny + " / " + c.country);
    EXPECT_EQ(CatalogueJson::CountryAccepts(c.allow, c.deny, c.country, c.known), c.shown);
  }
}

TEST(CatalogueJsonTest, PackageListsMatchWholePiecesIgnoringCase) {
  EXPECT_TRUE(CatalogueJson::ListHasPackage("com.a|COM.Own", "com.own"));
  EXPECT_FALSE(CatalogueJson::ListHasPackage("com.a|com.own2", "com.own"));
  // The word "empty" stands for an absent list, so it must not match even a package of that very
  // name.
  EXPECT_FALSE(CatalogueJson::ListHasPackage("empty", "empty"));
  EXPECT_FALSE(CatalogueJson::ListHasPackage("", ""));
}

}  // namespace
