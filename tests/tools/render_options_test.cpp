#include "render_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

// Found by GoogleTest next to RenderOptions, to print a mismatch readably.
void PrintTo(const RenderOptions& o, std::ostream* out) {
    static const char* const kFrames[] = {"initial", "day", "days"};
    *out << kFrames[static_cast<int>(o.frame)] << " " << o.first << ".." << o.last << " size "
         << o.width << "x" << o.height << (o.list ? " list" : " -o ") << o.output;
}

namespace {

using Args = std::vector<std::string>;

using Frame = RenderOptions::Frame;

struct Acceptance {
    const char* name;
    Args args;
    RenderOptions want;
};
void PrintTo(const Acceptance& c, std::ostream* out) {
    *out << c.name;
}

class AcceptedArguments : public testing::TestWithParam<Acceptance> {};

TEST_P(AcceptedArguments, GiveTheseOptions) {
    const ParseResult r = ParseRenderArguments(GetParam().args);
    if (const auto* e = std::get_if<UsageError>(&r)) FAIL() << "refused: " << e->message;
    ASSERT_TRUE(std::holds_alternative<RenderOptions>(r));
    EXPECT_EQ(std::get<RenderOptions>(r), GetParam().want);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AcceptedArguments, testing::Values(
    Acceptance{"initial to a file at the default size", {"--initial", "-o", "a.png"},
               {Frame::Initial, 0, 0, 705, 705, false, "a.png"}},
    Acceptance{"the most negative day listed", {"--day", "-2147483648", "--list"},
               {Frame::Day, INT32_MIN, 0, 705, 705, true, ""}},
    Acceptance{"inline values and a size", {"--day=2147483647", "--size=1410x300", "-o", "x.png"},
               {Frame::Day, INT32_MAX, 0, 1410, 300, false, "x.png"}},
    Acceptance{"a range with the output first", {"-o", "dir", "--days", "-3:3"},
               {Frame::Days, -3, 3, 705, 705, false, "dir"}}),
    NameField());
// clang-format on

TEST(RenderArguments, HelpAndVersionAreInformation) {
    for (const Args& args : {Args{"--help"}, Args{"--day", "1", "--help"}, Args{"--version"}}) {
        const ParseResult r = ParseRenderArguments(args);
        ASSERT_TRUE(std::holds_alternative<InfoRequest>(r)) << args[0];
        EXPECT_FALSE(std::get<InfoRequest>(r).text.empty());
    }
}

struct Refusal {
    const char* name;
    Args args;
    const char* mentions;  // a word the one-line message must contain
};
void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name << ":";
    for (const std::string& arg : c.args) *out << " " << Quoted(arg);
}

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
    Refusal{"no frame", {}, "frame"},
    Refusal{"no output", {"--initial"}, "-o"},
    Refusal{"unknown option", {"--bogus", "-o", "a.png"}, "--bogus"},
    Refusal{"day without a value", {"--day"}, "--day"},
    Refusal{"day followed by an option", {"--day", "-o", "a.png"}, "--day"},
    Refusal{"day not a number", {"--day", "abc", "-o", "a.png"}, "abc"},
    Refusal{"day with trailing junk", {"--day", "12abc", "-o", "a.png"}, "12abc"},
    Refusal{"day with a plus sign", {"--day", "+5", "-o", "a.png"}, "+5"},
    Refusal{"day with a leading space", {"--day", " 5", "-o", "a.png"}, "--day"},
    Refusal{"day past the top", {"--day", "2147483648", "-o", "a.png"}, "2147483648"},
    Refusal{"day past the bottom", {"--day", "-2147483649", "-o", "a.png"}, "-2147483649"},
    Refusal{"day with an empty inline value", {"--day=", "-o", "a.png"}, "--day"},
    Refusal{"option given twice", {"--day", "1", "--day", "2", "-o", "a.png"}, "twice"},
    Refusal{"two frames", {"--initial", "--day", "2", "-o", "a.png"}, "only one"},
    Refusal{"two outputs", {"--initial", "-o", "a.png", "--list"}, "only one"},
    Refusal{"flag with a value", {"--initial=yes", "-o", "a.png"}, "no value"},
    Refusal{"range backwards", {"--days", "5:1", "-o", "d"}, "greater"},
    Refusal{"range without a colon", {"--days", "5", "-o", "d"}, "A:B"},
    Refusal{"list with a range", {"--days", "1:2", "--list"}, "--list"},
    Refusal{"size zero", {"--initial", "-o", "a.png", "--size", "0x10"}, "0x10"},
    Refusal{"size too large", {"--initial", "-o", "a.png", "--size", "16385x10"}, "16385x10"},
    Refusal{"size without x", {"--initial", "-o", "a.png", "--size", "705"}, "705"},
    Refusal{"size negative", {"--initial", "-o", "a.png", "--size", "-5x10"}, "-5x10"},
    Refusal{"newline escaped", {"--day", "1\n2", "-o", "a.png"}, "'1\\x0A2'"},
    Refusal{"escape sequence escaped", {"--bogus\x1b[31m", "-o", "a.png"}, "'--bogus\\x1B[31m'"}),
    NameField());
// clang-format on

}  // namespace
