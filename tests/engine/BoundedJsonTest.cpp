/*
 * Checks a JSON parser with a fixed limit on nesting: texts up to the limit parse, and deeper ones
 * are refused with a result of their own, apart from plain syntax errors. Helper functions
 * generate the nested texts, a table runs them through the parser, and two single tests look at a
 * value read back and at the reported error position.
 */
#include "engine/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The inner text sits inside the innermost pair, so nested(2, '[', ']', "7") is [[7]].
std::string nested(int depth, char open, char close, const std::string& inner = "") {
  return std::string(static_cast<size_t>(depth), open) + inner +
         std::string(static_cast<size_t>(depth), close);
}

// Objects nested `depth` deep: {"a":{"a":…{"a":1}…}}.
std::string nestedObjects(int depth) {
  // The innermost object counts as a level, so the loop adds depth - 1 around it: a depth of 2
  // gives {"a":{"a":1}}.
  std::string text;
  for (int i = 1; i < depth; ++i) text += R"({"a":)";
  text += R"({"a":1})";
  text += std::string(static_cast<size_t>(depth - 1), '}');
  return text;
}

struct Case {
  const char* name;
  std::string text;
  bool ok;
  // Set only when nesting is the reason for the refusal; malformed or empty text has both flags
  // false.
  bool tooDeep;
};

class BoundedJsonTest : public testing::TestWithParam<Case> {};

TEST_P(BoundedJsonTest, ParsesWithinTheLimitAndRefusesBeyondIt) {
  const Case& c = GetParam();
  rapidjson::Document document;
  const engine::JsonParse parsed = engine::parseBoundedJson(document, c.text.c_str(), c.text.size());
  EXPECT_EQ(parsed.ok, c.ok);
  EXPECT_EQ(parsed.tooDeep, c.tooDeep);
  if (!c.ok) {
    // A failed parse must not leave a partly built document behind.
    EXPECT_TRUE(document.IsNull());
  }
}

const int kLimit = engine::kJsonDepthLimit;

// The unclosed text is expected to count as too deep and not as malformed, so the limit has to act
// before the end of the text is reached. Brackets inside a string are no nesting at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoundedJsonTest,
    testing::Values(Case{"flat_object", R"({"a":[1,2.5,"x",true,null],"b":{}})", true, false},
                    Case{"arrays_at_the_limit", nested(kLimit, '[', ']'), true, false},
                    Case{"objects_at_the_limit", nestedObjects(kLimit), true, false},
                    Case{"arrays_one_past", nested(kLimit + 1, '[', ']'), false, true},
                    Case{"objects_one_past", nestedObjects(kLimit + 1), false, true},
                    Case{"arrays_100000_deep", nested(100000, '[', ']'), false, true},
                    Case{"objects_100000_deep", nestedObjects(100000), false, true},
                    Case{"unclosed_100000_deep", std::string(100000, '['), false, true},
                    Case{"brackets_inside_a_string", "[\"" + std::string(100000, '[') + "\"]", true, false},
                    Case{"not_json", "{\"a\":", false, false}, Case{"empty", "", false, false}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BoundedJson, AValueAtTheLimitIsReadBack) {
  // There is one array fewer than the limit, and the 7 inside them takes the last level; the loop
  // below opens the arrays one by one to reach it.
  const std::string text = nested(kLimit - 1, '[', ']', "7");
  rapidjson::Document document;
  ASSERT_TRUE(engine::parseBoundedJson(document, text.c_str(), text.size()));
  const rapidjson::Value* value = &document;
  for (int i = 0; i < kLimit - 1; ++i) {
    ASSERT_TRUE(value->IsArray());
    ASSERT_EQ(value->Size(), 1u);
    value = &(*value)[0];
  }
  EXPECT_EQ(value->GetInt(), 7);
}

TEST(BoundedJson, AFailedParseReportsWhereItStopped) {
  const std::string text = R"({"a":1,)";
  rapidjson::Document document;
  const engine::JsonParse parsed = engine::parseBoundedJson(document, text.c_str(), text.size());
  EXPECT_FALSE(parsed.ok);
  EXPECT_NE(parsed.error, rapidjson::kParseErrorNone);
  // The text breaks off after the comma, where another key must follow, so the error lies at its
  // very end.
  EXPECT_EQ(parsed.offset, text.size());
}

}  // namespace
