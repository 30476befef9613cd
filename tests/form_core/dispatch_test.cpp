// Events dispatched under the standard error report: an exception or a floating-point fault in
// a handler is reported and the program goes on, in the state the handler reached.

#include "form_core/dispatch.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "fake_platform.h"
#include "fpu/fpu.h"

namespace {

// The handler is a plain function pointer, which the rows' lambdas convert to because they capture
// nothing.
struct FaultCase {
    const char* name;
    void (*handler)();
    const char* report;
};

class HandlerFault : public ::testing::TestWithParam<FaultCase> {
protected:
    // Runs before each case, so the arithmetic of one case does not set the floating-point state
    // in which the next begins.
    void SetUp() override { InitFpu(); }

    FakePlatform platform;
};

}  // namespace

TEST_P(HandlerFault, IsReportedAfterTheHandlerAndTheNextHandlerStartsClean) {
    int reached = 0;
    RaiseEvent(
        platform,
        [&](TObject*) {
            // Counted before the fault, so 1 shows both that the handler ran and that it was not
            // run again after failing.
            ++reached;
            GetParam().handler();
        },
        nullptr);
    EXPECT_EQ(reached, 1);
    // Comparing the whole list also rules out a second report for the same fault.
    EXPECT_EQ(platform.reports, std::vector<std::string>{GetParam().report});

    // This handler does nothing, so a further report could come only from a flag left by the first
    // one.
    RaiseEvent(
        platform, [](TObject*) {}, nullptr);
    EXPECT_EQ(platform.reports.size(), 1u) << "the flags start clean for the next handler";
}

// The thrown 42 is no std::exception and carries no message, so a fixed text stands in. The
// arithmetic rows throw nothing: their faults have to be found once the handler has returned.
INSTANTIATE_TEST_SUITE_P(
    , HandlerFault,
    ::testing::Values(FaultCase{"an exception", [] { throw std::runtime_error("the tick failed"); },
                                "the tick failed"},
                      FaultCase{"something else thrown", [] { throw 42; }, "Unknown exception"},
                      FaultCase{"invalid operation",
                                [] {
                                    // volatile keeps the compiler from working out the result in
                                    // advance or dropping it, so the fault happens at run time.
                                    // Zero over zero is an invalid operation, not a division by
                                    // zero.
                                    volatile long double zero = 0;
                                    volatile long double result = zero / zero;
                                    (void)result;
                                },
                                "Invalid floating point operation"},
                      FaultCase{"division by zero",
                                [] {
                                    volatile long double zero = 0;
                                    // A finite non-zero number over zero raises division by zero
                                    // instead.
                                    volatile long double result = 1 / zero;
                                    (void)result;
                                },
                                "Floating point division by zero"},
                      FaultCase{"overflow",
                                [] {
                                    volatile long double big = LDBL_MAX;
                                    // Twice the largest finite value does not fit the type, so the
                                    // product overflows to infinity.
                                    volatile long double result = big * 2;
                                    (void)result;
                                },
                                "Floating point overflow"}),
    NameField());

TEST(Dispatch, AnEventWithoutAHandlerDoesNothingAndTheSenderIsPassedOn) {
    FakePlatform platform;
    // An empty event must be skipped quietly; the check for no reports at the end covers this call
    // too.
    RaiseEvent(platform, TNotifyEvent(), nullptr);
    TObject sender;
    TObject* got = nullptr;
    RaiseEvent(
        platform, [&](TObject* s) { got = s; }, &sender);
    EXPECT_EQ(got, &sender);
    EXPECT_TRUE(platform.reports.empty());
}

TEST(Dispatch, EveryErrorHasItsLineAndOneBoxIsOpenAtATime) {
    FakePlatform platform;
    // The box of the first error stays open until ReportClosed, so the second error adds a report
    // but no box.
    platform.keepBoxesOpen = true;
    const TNotifyEvent fails = [](TObject*) { throw std::runtime_error("failed"); };
    RaiseEvent(platform, fails, nullptr);
    RaiseEvent(platform, fails, nullptr);
    EXPECT_EQ(platform.reports, std::vector<std::string>(2, "failed"));
    EXPECT_EQ(platform.boxes.size(), 1u) << "no box while one is open";
    platform.ReportClosed();
    RaiseEvent(platform, fails, nullptr);
    EXPECT_EQ(platform.boxes.size(), 2u) << "a new box once the first is closed";

    // A box that is modal within the call is closed when the call returns.
    platform.keepBoxesOpen = false;
    // Closes the second box, still open from the step before. The next two errors then each open
    // their own, as each box is gone when its call returns: 2 + 2 = 4.
    platform.ReportClosed();
    RaiseEvent(platform, fails, nullptr);
    RaiseEvent(platform, fails, nullptr);
    EXPECT_EQ(platform.boxes.size(), 4u);
}
