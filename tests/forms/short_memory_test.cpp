// The window short of memory: what the program cannot go on without ends it with one line and
// status 1, never an abort; and it knows when there is no memory left for a window at all.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <new>
#include <stdexcept>

#include "form_core/form.h"
#include "form_core/paint_box.h"
#include "forms/application.h"
#include "forms/program_end.h"

namespace {

constexpr std::uint64_t kMiB = 1 << 20;

// The address space this process has mapped, from /proc/self/statm.
std::uint64_t Mapped() {
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Limits the address space to what is mapped and `room` more; false if the hard limit forbids.
bool LimitAddressSpace(std::uint64_t room) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    const std::uint64_t wanted = Mapped() + room;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) return false;
    limit.rlim_cur = wanted;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// A form with a paint box of 20000 x 20000 pixels: 1.6 GB of picture.
class HugePicture : public TForm {
public:
    HugePicture(FormPlatform& platform, int pixelsPerInch) : TForm(platform, pixelsPerInch) {
        Create<TPaintBox>()->SetBounds(0, 0, 20000, 20000);
    }
};

// Lets `raise` throw out of a function that may not: as an exception that reaches Qt's event
// dispatch through a frame that cannot pass it on.
void Escape(void (*raise)()) noexcept {
    raise();
}

class ShortMemory : public ::testing::Test {
protected:
    void SetUp() override {
        // The children of death tests start afresh, with their own Qt application.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

}  // namespace

TEST_F(ShortMemory, ABadAllocThatEscapesEndsTheProgramWithOneLine) {
    EXPECT_EXIT(
        {
            EndProgramOnEscapedBadAlloc();
            Escape([] { throw std::bad_alloc(); });
        },
        ::testing::ExitedWithCode(1), "(^|\n)orrery: not enough memory to go on\n$");
}

TEST_F(ShortMemory, AnyOtherEscapedExceptionStillAborts) {
    EXPECT_EXIT(
        {
            EndProgramOnEscapedBadAlloc();
            Escape([] { throw std::runtime_error("escaped"); });
        },
        ::testing::KilledBySignal(SIGABRT), "std::runtime_error");
}

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ADDRESS_SANITIZER() \
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit"
#else
#define SKIP_UNDER_ADDRESS_SANITIZER() (void)0
#endif

TEST_F(ShortMemory, APictureThatCannotBeHadEndsTheProgramWithOneLine) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    EXPECT_EXIT(
        {
            if (!LimitAddressSpace(256 * kMiB)) std::_Exit(2);
            HugePicture* form = nullptr;
            Application->CreateForm(form);
        },
        ::testing::ExitedWithCode(1),
        "(^|\n)orrery: not enough memory for the window's picture\n$");
}

TEST_F(ShortMemory, NoRoomForAWindowIsTold) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    EXPECT_FALSE(TooShortOfMemoryForAWindow());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    if (!LimitAddressSpace(4 * kMiB)) GTEST_SKIP() << "the hard limit allows no such limit";
    const bool tooShort = TooShortOfMemoryForAWindow();
    ::setrlimit(RLIMIT_AS, &old);
    EXPECT_TRUE(tooShort);
}
