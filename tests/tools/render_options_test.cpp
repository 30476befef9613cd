#include "render_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

RenderOptions Accepted(const Args& args) {
    const ParseResult r = ParseRenderArguments(args);
    if (const auto* e = std::get_if<UsageError>(&r)) ADD_FAILURE() << "refused: " << e->message;
    return std::holds_alternative<RenderOptions>(r) ? std::get<RenderOptions>(r) : RenderOptions{};
}

TEST(RenderArguments, AcceptsEachFrameAndOutputForm) {
    auto o = Accepted({"--initial", "-o", "a.png"});
    EXPECT_EQ(o.frame, RenderOptions::Frame::Initial);
    EXPECT_EQ(o.output, "a.png");
    EXPECT_EQ(o.width, 705);
    EXPECT_EQ(o.height, 705);

    o = Accepted({"--day", "-2147483648", "--list"});
    EXPECT_EQ(o.frame, RenderOptions::Frame::Day);
    EXPECT_EQ(o.first, INT32_MIN);
    EXPECT_TRUE(o.list);

    o = Accepted({"--day=2147483647", "--size=1410x300", "-o", "x.png"});
    EXPECT_EQ(o.first, INT32_MAX);
    EXPECT_EQ(o.width, 1410);
    EXPECT_EQ(o.height, 300);

    o = Accepted({"-o", "dir", "--days", "-3:3"});
    EXPECT_EQ(o.frame, RenderOptions::Frame::Days);
    EXPECT_EQ(o.first, -3);
    EXPECT_EQ(o.last, 3);
}

TEST(RenderArguments, HelpAndVersionAreInformation) {
    for (const Args& args : {Args{"--help"}, Args{"--day", "1", "--help"}, Args{"--version"}}) {
        const ParseResult r = ParseRenderArguments(args);
        ASSERT_TRUE(std::holds_alternative<InfoRequest>(r)) << args[0];
        EXPECT_FALSE(std::get<InfoRequest>(r).text.empty());
    }
}

struct Refusal {
    Args args;
    const char* mentions;  // a word the one-line message must contain
};

class RefusedArguments : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedArguments, WithOneLineNamingTheProblem) {
    const ParseResult r = ParseRenderArguments(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(r));
    const std::string& message = std::get<UsageError>(r).message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RefusedArguments, testing::Values(
    Refusal{{}, "frame"},
    Refusal{{"--initial"}, "-o"},
    Refusal{{"--bogus", "-o", "a.png"}, "--bogus"},
    Refusal{{"--day"}, "--day"},
    Refusal{{"--day", "-o", "a.png"}, "--day"},
    Refusal{{"--day", "abc", "-o", "a.png"}, "abc"},
    Refusal{{"--day", "12abc", "-o", "a.png"}, "12abc"},
    Refusal{{"--day", "+5", "-o", "a.png"}, "+5"},
    Refusal{{"--day", " 5", "-o", "a.png"}, "--day"},
    Refusal{{"--day", "2147483648", "-o", "a.png"}, "2147483648"},
    Refusal{{"--day", "-2147483649", "-o", "a.png"}, "-2147483649"},
    Refusal{{"--day=", "-o", "a.png"}, "--day"},
    Refusal{{"--day", "1", "--day", "2", "-o", "a.png"}, "twice"},
    Refusal{{"--initial", "--day", "2", "-o", "a.png"}, "only one"},
    Refusal{{"--initial", "-o", "a.png", "--list"}, "only one"},
    Refusal{{"--initial=yes", "-o", "a.png"}, "no value"},
    Refusal{{"--days", "5:1", "-o", "d"}, "greater"},
    Refusal{{"--days", "5", "-o", "d"}, "A:B"},
    Refusal{{"--days", "1:2", "--list"}, "--list"},
    Refusal{{"--initial", "-o", "a.png", "--size", "0x10"}, "0x10"},
    Refusal{{"--initial", "-o", "a.png", "--size", "16385x10"}, "16385x10"},
    Refusal{{"--initial", "-o", "a.png", "--size", "705"}, "705"},
    Refusal{{"--initial", "-o", "a.png", "--size", "-5x10"}, "-5x10"},
    Refusal{{"--day", "1\n2", "-o", "a.png"}, "'1\\x0A2'"},
    Refusal{{"--bogus\x1b[31m", "-o", "a.png"}, "'--bogus\\x1B[31m'"}));
// clang-format on

}  // namespace
