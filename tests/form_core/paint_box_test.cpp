// The paint box's side of showing only what changed: the tiles that drawing touched, told to
// the view once per batch of drawing; and a repaint clipped to the area the platform asks for.

#include "form_core/paint_box.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "fake_platform.h"
#include "form_core/form.h"

// Kept outside the unnamed namespace: std::vector's comparison finds it by argument-dependent
// lookup, which searches the namespace of ClipRect.
bool operator==(const ClipRect& a, const ClipRect& b) {
    return std::tie(a.Left, a.Top, a.Right, a.Bottom) == std::tie(b.Left, b.Top, b.Right, b.Bottom);
}
// gtest calls this for a failed comparison, giving for example (112, 48)-(144, 64) in place of raw
// bytes.
void PrintTo(const ClipRect& r, std::ostream* out) {
    *out << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}

namespace {

class CountingView : public FormView {
public:
    void AddLabel(TLabel&) override {}
    void AddButton(TButton&) override {}
    void AddPaintBox(TPaintBox&) override {}
    void LabelChanged(TLabel&) override {}
    void ButtonChanged(TButton&) override {}
    // The width is read during the call, so the record shows what a view would find at that moment
    // and not after the resize is over.
    void PaintBoxChanged(TPaintBox& box) override { sizes.push_back(box.Pixels().Width()); }
    void FocusChanged(TControl*) override {}
    // Only counts and takes no tiles, so the changes stay pending until a test takes them.
    void PaintBoxDrawn(TPaintBox&) override { ++drawn; }
    void Closed() override {}

    int drawn = 0;
    std::vector<int> sizes;  // the surface's width at each change of the box
};

class PaintBoxTest : public ::testing::Test {
protected:
    PaintBoxTest() {
        box->SetBounds(0, 0, 160, 100);
        form.SetView(&view);
    }
    // The body runs before the members are destroyed, so the form lets go of the view while both
    // still exist.
    ~PaintBoxTest() override { form.SetView(nullptr); }

    FakePlatform platform;
    TForm form{platform, 96};
    TPaintBox* box = form.Create<TPaintBox>();
    CountingView view;
};

}  // namespace

TEST_F(PaintBoxTest, ReportsTheTilesADiscTouchedOnceAndThenNothing) {
    box->Canvas().Brush.Color = clRed;
    box->Canvas().Ellipse(120, 60, 140, 80);
    // Lies wholly within the first disc, so it touches no new tile, and with the changes still
    // untaken the view is not told again.
    box->Canvas().Ellipse(122, 62, 138, 78);
    EXPECT_EQ(view.drawn, 1) << "told once, at the first shape";
    // Tiles are 16 pixels square. The disc spans 120 to 140 across, hence columns 112 to 144, and
    // 60 to 80 down, hence the rows from 48 and 64; the end is exclusive, so the row from 80 is
    // not touched. Neighbours in a row are joined into one rectangle.
    EXPECT_EQ(box->TakeChangedTiles(),
              (std::vector<ClipRect>{{112, 48, 144, 64}, {112, 64, 144, 80}}));
    EXPECT_TRUE(box->TakeChangedTiles().empty());
    box->Canvas().Ellipse(0, 0, 4, 4);
    EXPECT_EQ(view.drawn, 2) << "told again after the view took the changes";
}

TEST_F(PaintBoxTest, AClearOfTheWholeSurfaceIsEveryTileCutToTheBox) {
    box->Canvas().Brush.Color = clBlack;
    box->Canvas().Rectangle(0, 0, 160, 100);
    const std::vector<ClipRect>& tiles = box->TakeChangedTiles();
    // A height of 100 is six full rows, 96 pixels, and a seventh cut to 4.
    ASSERT_EQ(tiles.size(), 7u) << "one run of ten tiles in each of seven rows";
    EXPECT_EQ(tiles.front(), (ClipRect{0, 0, 160, 16}));
    EXPECT_EQ(tiles.back(), (ClipRect{0, 96, 160, 100}));
}

TEST_F(PaintBoxTest, ARepaintDrawsOnlyInsideItsAreaFromTheFormsColour) {
    form.SetColor(clPurple);
    TColor startedWith = clWhite;
    box->OnPaint = [&](TObject*) {
        startedWith = box->Canvas().Brush.Color;
        box->Canvas().Brush.Color = clRed;
        // One pixel past the box on each side, so that the rectangle's edge falls outside and its
        // filling covers the whole box.
        box->Canvas().Rectangle(-1, -1, 161, 101);
    };
    box->Paint({{10, 10, 20, 20}, {100, 50, 110, 60}});
    EXPECT_EQ(startedWith, clPurple);
    int red = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 160; ++x) red += box->Pixels().Pixel(x, y) == ColorToPixel(clRed);
    }
    // Right and bottom are exclusive, so each area has 100 pixels; without the clip all 16000
    // would be red.
    EXPECT_EQ(red, 200) << "two areas of 10 x 10";
    EXPECT_EQ(box->Pixels().Pixel(15, 15), ColorToPixel(clRed));
    EXPECT_NE(box->Pixels().Pixel(50, 30), ColorToPixel(clRed));
    // The brush still has the handler's red, so only the clip could keep this from reaching the
    // pixel outside both areas.
    box->Canvas().Rectangle(-1, -1, 161, 101);
    EXPECT_EQ(box->Pixels().Pixel(50, 30), ColorToPixel(clRed)) << "unclipped after the repaint";
}

TEST_F(PaintBoxTest, DrawsSystemColoursFromTheSchemeItIsGiven) {
    SystemColors scheme;
    // All four bytes differ, so exchanged channels would show. The value is already in the
    // surface's pixel form and is compared without ColorToPixel.
    scheme.InactiveCaptionText = 0xFF123456;
    box->SetSystemColors(scheme);
    box->Canvas().Brush.Color = clInactiveCaptionText;
    box->Canvas().Rectangle(0, 0, 20, 20);
    EXPECT_EQ(box->Pixels().Pixel(10, 10), 0xFF123456u);
}

TEST_F(PaintBoxTest, ANewSizeReachesTheViewWithTheSurfaceAlreadyOfThatSize) {
    // A view that shows the surface reads it as it is told: told before the resize, it would
    // read the pixels that the resize frees.
    view.sizes.clear();
    box->SetBounds(0, 0, 240, 150);
    // Exactly one entry: the resize is told once, and with the new width.
    EXPECT_EQ(view.sizes, std::vector<int>{240});
    EXPECT_EQ(box->Pixels().Height(), 150);
}
