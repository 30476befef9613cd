/*
 * Checks FindChange and MakeUnchangedTransparent on tiny pictures written as strings. Drawn turns
 * rows of letters into surfaces, FindChange reduces a pair of them to a box of palette indices
 * with a changed flag for each, and Shown turns that box back into letters to compare. The order
 * of kLetters ties these together: it fixes the pixel of a letter, its index in the palette and
 * the letter shown for an index.
 */
#include "tools/render/frame_change.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"

namespace {

// Letters as colours: 'k' black, 'r' red, 'g' green, 'b' blue; palette indices 0 to 3.
constexpr char kLetters[] = "krgb";

// Takes either case, but only the letters of kLetters: for another, find gives npos, which is no
// index into kPixels.
std::uint32_t PixelOf(char letter) {
    static const std::uint32_t kPixels[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    return kPixels[std::string_view(kLetters).find(static_cast<char>(std::tolower(letter)))];
}

Palette LetterPalette() {
    Palette palette;
    // IndexOf is called for its effect: it adds each colour in turn to the palette, which gives
    // the colour the same index as its letter.
    for (const char* letter = kLetters; *letter != '\0'; ++letter)
        palette.IndexOf(PixelOf(*letter));
    return palette;
}

// A surface of `rows`, a letter a pixel.
Surface Drawn(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long as it.
    Surface surface(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) surface.SetPixel(x, y, PixelOf(rows[y][x]));
    }
    return surface;
}

// The box of `change` a letter a pixel, upper case where the pixel changed, '.' transparent.
std::string Shown(const FrameChange& change, std::uint8_t transparent) {
    std::string shown;
    for (std::size_t i = 0; i < change.indices.size(); ++i) {
        if (i > 0 && i % static_cast<std::size_t>(change.Width()) == 0) shown += '|';
        // The transparent index is tested before the lookup because the tests use 255 or 9 for it,
        // both past the end of kLetters.
        const char letter = change.indices[i] == transparent ? '.' : kLetters[change.indices[i]];
        // toupper leaves '.' as it is, so a changed pixel made transparent would show as '.' and
        // not match the capital that a test wants.
        shown += change.changed[i] != 0 ? static_cast<char>(std::toupper(letter)) : letter;
    }
    return shown;
}

TEST(FindChange, IsTheBoxOfTheChangedPixels) {
    const Palette palette = LetterPalette();
    const Surface before = Drawn({"kkkkk", "krkkk", "kkkkk", "kkkgk"});
    const Surface after = Drawn({"kkkkk", "kkrkk", "kkkkk", "kbkgk"});
    FrameChange change;
    ASSERT_TRUE(FindChange(&before, after, palette, change));
    // Row 1 differs at x 1 and 2, row 3 at x 1 only, so the box spans x 1 to 2 and y 1 to 3. Right
    // and Bottom are one past the last pixel: 3 and 4.
    EXPECT_EQ(change.box.Left, 1);
    EXPECT_EQ(change.box.Top, 1);
    EXPECT_EQ(change.box.Right, 3);
    EXPECT_EQ(change.box.Bottom, 4);
    EXPECT_EQ(change.frameWidth, 5);
    EXPECT_EQ(change.frameHeight, 4);
    EXPECT_EQ(Shown(change, 255), "KR|kk|Bk");
}

TEST(FindChange, OfAFirstFrameIsEveryPixel) {
    FrameChange change;
    ASSERT_TRUE(FindChange(nullptr, Drawn({"kr", "gb"}), LetterPalette(), change));
    EXPECT_EQ(change.Width(), 2);
    EXPECT_EQ(change.Height(), 2);
    EXPECT_EQ(Shown(change, 255), "KR|GB");
}

TEST(FindChange, OfTheSameFrameIsItsFirstPixelUnchanged) {
    const Surface frame = Drawn({"rkk", "kkb"});
    FrameChange change;
    // An unchanged frame still gets a box of one pixel, so there is an image to write for it.
    ASSERT_TRUE(FindChange(&frame, frame, LetterPalette(), change));
    EXPECT_EQ(change.box.Right - change.box.Left, 1);
    EXPECT_EQ(change.box.Bottom - change.box.Top, 1);
    EXPECT_EQ(Shown(change, 255), "r");
}

TEST(FindChange, FailsOnAColourOutsideThePalette) {
    Surface after = Drawn({"kkk"});
    after.SetPixel(2, 0, 0xFF123456);
    FrameChange change;
    EXPECT_FALSE(FindChange(nullptr, after, LetterPalette(), change));
    // Black is missing too when the palette is empty.
    EXPECT_FALSE(FindChange(nullptr, Drawn({"kkk"}), Palette(), change));
}

struct Stretches {
    const char* name;
    std::string box;   // rows joined by '|': upper case changed, lower case unchanged
    std::string want;  // the same with '.' where the pixel is made transparent
};
// GoogleTest calls PrintTo to show the parameter of a failing case, in place of the struct's raw
// bytes.
void PrintTo(const Stretches& c, std::ostream* out) {
    *out << c.name << ": " << c.box;
}

class UnchangedStretches : public testing::TestWithParam<Stretches> {};

// Changed pixels always keep their colour, and every pixel made transparent is unchanged: the
// frame shows exactly its own pixels whatever is made transparent.
TEST_P(UnchangedStretches, AreTransparentWhereThatMakesLongerRuns) {
    // The change is filled in by hand, without FindChange, so a case can hold boxes that
    // FindChange would not give, such as several pixels with none changed.
    FrameChange change;
    const std::string& box = GetParam().box;
    const std::size_t width = box.find('|') == std::string::npos ? box.size() : box.find('|');
    change.box = {0, 0, static_cast<int>(width), 0};
    for (const char c : box) {
        if (c == '|') continue;
        change.indices.push_back(static_cast<std::uint8_t>(
            std::string_view(kLetters).find(static_cast<char>(std::tolower(c)))));
        change.changed.push_back(std::isupper(static_cast<unsigned char>(c)) ? 1 : 0);
    }
    // The height follows from the pixels: "Rkk|grR" has 6 indices and width 3, so Bottom is 2.
    change.box.Bottom = static_cast<int>(change.indices.size() / width);
    // 9 is outside the palette's 0 to 3, so it cannot be mistaken for a colour.
    MakeUnchangedTransparent(change, 9);
    EXPECT_EQ(Shown(change, 9), GetParam().want);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, UnchangedStretches, testing::Values(
    Stretches{"one colour between changes stays", "RkkkG", "RkkkG"},
    Stretches{"one colour of another stays", "RgggR", "RgggR"},
    Stretches{"several colours become transparent", "RkgkG", "R...G"},
    Stretches{"ends that continue the changes beside them stay", "RrkgkgG", "Rr...gG"},
    Stretches{"a stretch before the first change", "kgkR", "...R"},
    Stretches{"a stretch after the last change", "Rrkg", "Rr.."},
    Stretches{"a box of nothing changed, of one colour", "kkk|kkk", "kkk|kkk"},
    Stretches{"a box of nothing changed, of several", "kkr|kkk", "...|..."},
    Stretches{"a stretch runs on from row to row", "Rkk|grR", "R..|.rR"},
    Stretches{"changes alone", "RGBK", "RGBK"}),
    NameField());
// clang-format on

}  // namespace
