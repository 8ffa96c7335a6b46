/*
 * Writes rows with ManifestText, reads them back with ParseManifest, then feeds the parser broken
 * texts. The rows return in a map keyed by stage number, hence read[1] and read[2].
 */
#include "Manifest.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

TEST(ManifestTest, RoundTripsAndRejectsBadLines) {
  std::vector<ManifestRow> rows = {{1, 7, 3, 1, 3, 2, 1, 2, 0, true},
                                   {2, 9, 8, 4, 88, 30, 9, 12345, 987654321, false}};
  std::map<int, ManifestRow> read;
  std::string error;
  ASSERT_TRUE(ParseManifest(ManifestText(rows), &read, &error)) << error;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[2].moves, 88);
  EXPECT_EQ(read[2].seed, 987654321u);
  EXPECT_TRUE(read[1].proven);
  EXPECT_FALSE(read[2].proven);

  const std::string header = ManifestText({});
  EXPECT_FALSE(ParseManifest(header + "3\t7\t3\n", &read, &error));
  EXPECT_EQ(error, "manifest line 2 is malformed");
  EXPECT_FALSE(ParseManifest(header + "3\t7\t3\t1\t3\t2\t1\t2\t0\tmaybe\n", &read, &error));
  EXPECT_FALSE(ParseManifest(ManifestText({rows[0], rows[0]}), &read, &error));
  EXPECT_EQ(error, "manifest lists stage 1 twice");
}

}  // namespace
}  // namespace levelgen
