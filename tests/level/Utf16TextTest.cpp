// The objective's UTF-8 text as UTF-16 units and back, malformed input included.
#include "level/Utf16Text.h"

#include <gtest/gtest.h>

#include <string>

namespace level {
namespace {

// Checks the conversion between UTF-8 and UTF-16 in both directions with tables of named cases,
// each compared with an exact expected string. Malformed input must never fail: it turns into
// U+FFFD, except for a high surrogate at the very end, which is held back. A last test ties the
// two directions together by cutting a valid text after each unit.
struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string units;
};
std::ostream& operator<<(std::ostream& os, const DecodeCase& c) { return os << c.name; }

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, Utf8ToUnits) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Utf8ToUtf16(c.utf8), c.units);
}

// U+1F600 shows the pair arithmetic: less 0x10000 it is 0xF600, whose top ten bits give 0xD83D and
// low ten bits 0xDE00. A sequence cut short gives one U+FFFD for its valid start, as in
// "ok\xE2\x82", whereas overlong, surrogate and out-of-range forms give one for each byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeTest,
    ::testing::Values(DecodeCase{"Empty", "", u""},
                      DecodeCase{"Ascii", "Go!", u"Go!"},
                      DecodeCase{"TwoByte", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
                      DecodeCase{"ThreeByte", "\xE2\x82\xAC", u"\u20AC"},
                      DecodeCase{"FourByteIsAPair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                      DecodeCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
                      DecodeCase{"LoneContinuation", "a\x80z", u"a\uFFFDz"},
                      DecodeCase{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"TruncatedAtTheEnd", "ok\xE2\x82", u"ok\uFFFD"},
                      DecodeCase{"TruncatedBeforeAscii", "\xF0\x9F\x98x", u"\uFFFDx"},
                      DecodeCase{"InvalidLeadByte", "\xFF\xFE", u"\uFFFD\uFFFD"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct EncodeCase {
  const char* name;
  std::u16string units;
  std::string utf8;
};
std::ostream& operator<<(std::ostream& os, const EncodeCase& c) { return os << c.name; }

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, UnitsToUtf8) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(Utf16ToUtf8(c.units), c.utf8);
}

// A high surrogate with nothing after it produces no bytes, since its partner may still come;
// followed by "x" it can no longer be completed and is replaced.
INSTANTIATE_TEST_SUITE_P(
    Units, EncodeTest,
    ::testing::Values(EncodeCase{"Empty", u"", ""},
                      EncodeCase{"Mixed", u"a\u00E9\u20AC", "a\xC3\xA9\xE2\x82\xAC"},
                      EncodeCase{"Pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
                      EncodeCase{"HighSurrogateAtTheEndWaits", u"a\xD83D", "a"},
                      EncodeCase{"HighSurrogateWithoutPartner", u"\xD83Dx", "\xEF\xBF\xBDx"},
                      EncodeCase{"LoneLowSurrogate", u"\xDE00", "\xEF\xBF\xBD"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Utf16Text, EveryPrefixOfAValidTextReencodesToAPrefixOfIt) {
  const std::string text = "N\xC3\xA4he \xF0\x9F\x9A\x80 \xE2\x82\xAC!";
  const std::u16string units = Utf8ToUtf16(text);
  EXPECT_EQ(Utf16ToUtf8(units), text);
  // At n = 6 the cut falls inside the rocket's pair. The held-back half leaves just the six bytes
  // before it, where a U+FFFD would break the prefix.
  for (size_t n = 0; n <= units.size(); ++n) {
    const std::string prefix = Utf16ToUtf8(std::u16string_view(units).substr(0, n));
    EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << n << " units";
  }
}

}  // namespace
}  // namespace level
