// Sprite and texture names come from scene data; only plain names inside the asset folder are read.
#include <gtest/gtest.h>

#include "app/window/PictureCache.h"

namespace {

// Checks which asset names are accepted, as a table of names and verdicts that one parameterised
// test passes to SafeAssetName. A subfolder and inner spaces, dashes and dots are accepted; empty
// names, absolute paths, dot segments, empty segments, backslashes and semicolons are refused.
struct NameCase {
  const char* name;
  bool safe;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name in quotes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class PictureNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PictureNames, OnlyNamesInsideTheFolderAreRead) { EXPECT_EQ(app::SafeAssetName(GetParam().name), GetParam().safe); }

INSTANTIATE_TEST_SUITE_P(Table, PictureNames,
                         ::testing::Values(NameCase{"ButtonBlue", true}, NameCase{"admob/native_icon", true},
                                           NameCase{"Health Fill-2.v1", true}, NameCase{"", false},
                                           NameCase{"../secret", false}, NameCase{"a/../../b", false},
                                           NameCase{"/etc/passwd", false}, NameCase{"a//b", false},
                                           NameCase{"a/", false}, NameCase{"./a", false},
                                           NameCase{"a\\b", false}, NameCase{"a;rm", false}));

}  // namespace
