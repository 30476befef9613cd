// The Win32 platform's side of the interval label: the decimal symbol of the user's regional
// settings, which Windows lets be up to three characters of any script, reaches Label3 whole.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "form1/form1.h"
#include "win32/application.h"

namespace {

// Sets the user's decimal symbol for the test and puts the one before back after it.
class DecimalSymbol {
public:
    explicit DecimalSymbol(const wchar_t* symbol) {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before_, 8);
        set_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol) != FALSE;
    }
    ~DecimalSymbol() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before_); }
    DecimalSymbol(const DecimalSymbol&) = delete;
    DecimalSymbol& operator=(const DecimalSymbol&) = delete;
    bool Set() const { return set_; }

private:
    wchar_t before_[8] = {};
    bool set_ = false;
};

struct Case {
    const wchar_t* symbol;
    const char* separator;  // UTF-8
};

// One test for every symbol: the setting is the user's, shared by every process, so cases run as
// processes of their own side by side would put back each other's symbols.
TEST(DecimalSymbolTest, ReachesLabel3Whole) {
    for (const Case& c : {Case{L".", "."}, Case{L",", ","}, Case{L"\u066B", "\u066B"},
                          Case{L"a\u00B7b", "a\u00B7b"}}) {
        SCOPED_TRACE(c.separator);
        const DecimalSymbol symbol(c.symbol);
        ASSERT_TRUE(symbol.Set());
        TApplication application(GetModuleHandleW(nullptr));
        EXPECT_EQ(application.DecimalSeparator(), c.separator);
        TForm1 form(application);
        form.Button1Click(nullptr);
        EXPECT_EQ(form.Label3->Caption(), std::string("0") + c.separator + "09");
    }
}

}  // namespace
