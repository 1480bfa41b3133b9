/*
 * Checks engine::ParseJson on both sides of its nesting limit: accepted text must equal what
 * nlohmann::json parses by itself and leave the error string alone, while refused text must give a
 * discarded value and a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonParse.h"

namespace {

// Wraps the number 1 in depth arrays: Arrays(2) is [[1]].
std::string Arrays(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonParse, TakesDocumentsUpToTheDepthLimitWhole) {
    // An object counts as a level too, so it wraps one array fewer to land exactly on the limit.
    for (const std::string& text : {std::string("7"), std::string(R"({"a":[1,{"b":null}],"c":"d"})"),
                                    Arrays(engine::JsonDepthLimit), "{\"k\":" + Arrays(engine::JsonDepthLimit - 1) + "}"}) {
        std::string error = "untouched";
        const auto json = engine::ParseJson(text, &error);
        EXPECT_EQ(json, nlohmann::json::parse(text)) << text.substr(0, 40);
        EXPECT_EQ(error, "untouched");
    }
}

TEST(JsonParse, RefusesDeeperNestingAndBadTextWithTheReason) {
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {Arrays(engine::JsonDepthLimit + 1), "nested deeper than 256 levels"},
        {"{\"k\":" + Arrays(engine::JsonDepthLimit) + "}", "nested deeper than 256 levels"},
        {std::string(1'000'000, '['), "nested deeper than 256 levels"},
        {"[1,", "not valid JSON: "},
        {"", "not valid JSON: "},
        {"11e111111111111", "not valid JSON: "},
        {R"({"a":[-1e400]})", "not valid JSON: "},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(engine::ParseJson(c.text, &error).is_discarded()) << c.text.substr(0, 40);
        // rfind from position 0 matches only a prefix, so the parser's own detail may follow.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        EXPECT_TRUE(engine::ParseJson(c.text).is_discarded());
    }
}

}  // namespace
