#include <gtest/gtest.h>

#include "json/Json.h"

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    bool valid;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class JsonParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonParseTest, AcceptsJsonAndNothingElse) {
    std::string error;
    EXPECT_EQ(json::Parse(GetParam().text, &error).has_value(), GetParam().valid) << error;
    if (!GetParam().valid) {
        EXPECT_FALSE(error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonParseTest,
    ::testing::Values(ParseCase{"Object", R"( {"kind":"tail","lines":20,"follow":true,"x":null} )", true},
                      ParseCase{"NestedArrays", R"([[1,-2.5e3],[],{}])", true},
                      ParseCase{"EscapesAndSurrogatePair", R"("a\"\\\/\n\u00e9\ud83d\ude00")", true},
                      ParseCase{"Empty", "", false},
                      ParseCase{"Truncated", R"({"kind":"sta)", false},
                      ParseCase{"TrailingComma", R"({"a":1,})", false},
                      ParseCase{"TextAfterTheValue", R"({} {})", false},
                      ParseCase{"LeadingZero", "012", false},
                      ParseCase{"BareWord", "status", false},
                      ParseCase{"RawControlInString", "\"a\tb\"", false},
                      ParseCase{"LoneSurrogate", R"("\ud83d")", false},
                      ParseCase{"BadUtf8", "\"caf\xe9\"", false},
                      ParseCase{"OverlongUtf8", "\"\xc0\xaf\"", false},
                      ParseCase{"HugeNumber", "1e999", false},
                      ParseCase{"TooDeep", std::string(40, '[') + std::string(40, ']'), false}),
    [](const ::testing::TestParamInfo<ParseCase>& i) { return std::string(i.param.name); });

TEST(JsonValueTest, ReadsMembersByType) {
    const auto v = json::Parse(R"({"kind":"tail","lines":20,"follow":true,"half":2.5,"list":[1]})");
    ASSERT_TRUE(v);
    EXPECT_EQ(*v->find("kind")->asString(), "tail");
    EXPECT_EQ(v->find("lines")->asInteger(), 20);
    EXPECT_EQ(*v->find("follow")->asBool(), true);
    EXPECT_EQ(v->find("half")->asInteger(), std::nullopt) << "not a whole number";
    EXPECT_EQ(v->find("kind")->asBool(), nullptr) << "a text is no flag";
    EXPECT_EQ(v->find("missing"), nullptr);
    EXPECT_EQ(v->find("list")->asArray()->size(), 1u);
}

TEST(JsonWriteTest, WritesOneLineThatReadsBackTheSame) {
    const json::Value v = json::Object{{"text", "line\none \"quoted\" \x01 caf\xc3\xa9"},
                                       {"n", 1234567},
                                       {"x", 0.5},
                                       {"list", json::Array{true, nullptr, "a"}}};
    const std::string line = json::Write(v);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find("\\u0001"), std::string::npos) << line;
    EXPECT_NE(line.find("\"n\":1234567"), std::string::npos) << "whole numbers without a fraction: " << line;
    EXPECT_EQ(json::Parse(line), v) << line;
}

}  // namespace
