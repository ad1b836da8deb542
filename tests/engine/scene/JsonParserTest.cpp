// Data file text that cannot be read is a load error naming the object and the field where the reading
// stopped, never an exception; text that can be read gives the document the library's parser gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scene/JsonParser.h"

namespace {

using engine::JsonParser;
using engine::LoadError;
using Json = nlohmann::json;

// Feeds text to JsonParser::Parse and checks both outcomes: a LoadError that tells where reading
// stopped, or a document equal to the one nlohmann::json gives. The table of bad texts covers
// overflowing numbers, broken syntax, bad encoding and too deep nesting, with the object path and
// field expected for each. Nested builds the texts on either side of the depth limit, and the last
// test compares the two parsers over a whole folder of data files.
struct BadText {
  const char* name;
  std::string text;
  const char* objectPath;  // "-" for none
  const char* field;       // "-" for none
  const char* message;     // part of the message
};
// GoogleTest finds this by its name and prints the case name in place of the raw struct.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

// Nested(3) gives "[[[]]]". A negative depth would turn into a huge size.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// Columns count from 1 and point at the number's first character. An object is named only if its
// name was read before the fault; otherwise its index stands in, as in "objects[1]" where "name"
// follows the position. The text cut after [1, 2 reports position[2], the element that would come
// next. 2e308 overflows because a double ends near 1.8e308.
const BadText kBadTexts[] = {
    {"OverflowInAPosition", R"({"objects": [{"name": "Crate", "position": [1e309, 0, 0]}]})", "Crate", "position[0]",
     "number 1e309 is out of range (line 1, column 45)"},
    {"NegativeOverflow", R"({"objects": [{"name": "Crate", "scale": [1, -2e400, 1]}]})", "Crate", "scale[1]",
     "number -2e400 is out of range"},
    {"ObjectNotNamedYet", R"({"objects": [{}, {"position": [1e309], "name": "Late"}]})", "objects[1]", "position[0]",
     "out of range"},
    {"NamedChild", R"({"objects": [{"name": "Canvas", "children": [{"name": "Pause", "rotation": [0, 0, 1e999]}]}]})",
     "Canvas/Pause", "rotation[2]", "out of range"},
    {"ChildNotNamedYet", R"({"objects": [{"name": "Canvas", "children": [{}, {"scale": [1e999]}]}]})",
     "Canvas/children[1]", "scale[0]", "out of range"},
    {"ComponentField", R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "fields": {"Speed": 1e309}}]}]})",
     "Root", "Speed", "out of range"},
    {"StructInATemplate", R"({"name": "Drone", "components": [{"type": "P", "fields": {"Waves": [{"Delay": 2e308}]}}]})",
     "Drone", "Waves[0].Delay", "out of range"},
    {"ResourceField", R"({"sequence": [{}, {"rewarded": {"failOver": 1e309}}]})", "-", "sequence[1].rewarded.failOver",
     "out of range"},
    {"LineAndColumn", "{\n  \"a\":\n    1e309}", "-", "a", "(line 3, column 5)"},
    {"SyntaxError", R"({"objects": [{"name": "Fresh",, "components": []}]})", "Fresh", "-",
     "malformed JSON: parse error at line 1, column 31"},
    {"CutShort", R"({"objects": [{"name": "A", "position": [1, 2)", "A", "position[2]", "unexpected end of input"},
    {"Empty", "", "-", "-", "malformed JSON"},
    {"TextAfterTheDocument", "{} {}", "-", "-", "expected end of input"},
    {"NotUtf8", "{\"name\": \"\xff\"}", "-", "name", "malformed JSON"},
    {"TooDeep", Nested(JsonParser::kMaxDepth + 1), "-", "", "nest deeper than 256 levels"},
};

class JsonParserBadText : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonParserBadText, IsAnErrorNamingWhereTheReadingStopped) {
  const BadText& c = GetParam();
  LoadError error;
  EXPECT_FALSE(JsonParser::Parse(c.text, "data.json", &error));
  EXPECT_EQ(error.file, "data.json");
  EXPECT_EQ(error.objectPath.empty() ? "-" : error.objectPath, c.objectPath);
  // An empty expected field skips this check, while "-" demands that the error has no field.
  if (*c.field) {
    EXPECT_EQ(error.field.empty() ? "-" : error.field, c.field);
  }
  EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(Table, JsonParserBadText, ::testing::ValuesIn(kBadTexts),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(JsonParser, NestingUpToTheLimitIsRead) {
  LoadError error;
  auto deepest = JsonParser::Parse(Nested(JsonParser::kMaxDepth), "deep.json", &error);
  ASSERT_TRUE(deepest) << error.ToString();
  const Json* at = &*deepest;
  // Counting starts at 1 for the outer array and adds one for each step into a first element,
  // until the empty innermost array: "[[[]]]" gives 3.
  int depth = 1;
  for (; !at->empty(); at = &(*at)[0]) ++depth;
  EXPECT_EQ(depth, JsonParser::kMaxDepth);
  EXPECT_FALSE(JsonParser::Parse(Nested(JsonParser::kMaxDepth + 1), "deep.json", &error));
  // The field is a long chain of indexes at this depth, so only its start is compared.
  EXPECT_EQ(error.field.substr(0, 6), "[0][0]");
}

TEST(JsonParser, ReadsEveryPackagedFileAsTheLibraryDoes) {
  int files = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(TREVANIX_ASSETS)) {
    if (entry.path().extension() != ".json") continue;
    // Binary mode keeps line endings as they are, so both parsers get the file's exact bytes.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LoadError error;
    auto ours = JsonParser::Parse(text.str(), entry.path().string(), &error);
    // The first file that cannot be read ends the test, as there would be no document to compare.
    ASSERT_TRUE(ours) << error.ToString();
    EXPECT_EQ(*ours, Json::parse(text.str())) << entry.path();
    ++files;
  }
  // Without this count, an empty or wrong folder would pass with nothing compared.
  EXPECT_GT(files, 50);
  // Every kind of value, duplicate keys (the last wins) and an empty key, as the library has them.
  const std::string mixed = R"({"a": [null, true, false, -7, 18446744073709551615, 2.5e-3, "x\u00e9"],
                               "": {}, "b": [], "a2": {"k": 1, "k": 2}})";
  // The result is dereferenced unchecked and no error object is passed, so this text must stay
  // valid. For "a2" both sides have to hold k as 2.
  EXPECT_EQ(*JsonParser::Parse(mixed, "mixed.json", nullptr), Json::parse(mixed));
}

}  // namespace
