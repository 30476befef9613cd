/*
 * Checks the GIF writer by reading its output back with giflib. Animation joins GifHeader, a
 * GifFrame for each surface and kGifTrailer; Decode paints the decoded images over one another as
 * a viewer does, and the tests compare the result with the surfaces. ColoursOf and PixelOfIndex
 * share one formula, so tests can pick pixels by palette index. Other tests look at a frame's
 * bytes, the loop count, the limit on colours and the delays.
 */
#include "tools/render/gif_encoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

// `count` colours, none black, each its own.
Palette ColoursOf(std::size_t count) {
    Palette palette;
    // 0x010305 is odd, so its multiples by different k differ in their low 24 bits for all the
    // sizes used here, and none is 0 there. From k = 254 on, the product runs into the top byte,
    // where the bits are set already.
    for (std::uint32_t k = 1; palette.Size() < count; ++k)
        palette.IndexOf(0xFF000000 | k * 0x010305);
    return palette;
}

// The colour that ColoursOf puts at `index`. Its k starts at 1, hence the + 1: index 0 is
// 0xFF010305, index 1 is 0xFF02060A.
std::uint32_t PixelOfIndex(std::size_t index) {
    return 0xFF000000 | static_cast<std::uint32_t>(index + 1) * 0x010305;
}

// A GIF of `frames` (each a surface whose colours are all in `palette`), from the header to the
// trailer, as orrery-render puts it together.
std::string Animation(const std::vector<Surface>& frames, const Palette& palette, unsigned plays) {
    std::string error;
    std::string gif = GifHeader(frames[0].Width(), frames[0].Height(), palette, plays, error);
    EXPECT_FALSE(gif.empty()) << error;
    FrameChange change;
    // The first index that no colour uses. It must fit in a byte: 255 colours take 0 to 254 and
    // leave 255.
    const auto transparent = static_cast<std::uint8_t>(palette.Size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The first frame has none before it, so its box is the whole surface; each later one is
        // compared with the surface before it, which is what the viewer shows by then.
        EXPECT_TRUE(FindChange(i > 0 ? &frames[i - 1] : nullptr, frames[i], palette, change));
        MakeUnchangedTransparent(change, transparent);
        const std::string frame = GifFrame(change, transparent, 7, error);
        EXPECT_FALSE(frame.empty()) << error;
        gif += frame;
    }
    return gif + kGifTrailer;
}

// giflib's decoder reads from memory.
struct Reading {
    const std::string* bytes;
    std::size_t at = 0;
};
int ReadFromMemory(GifFileType* gif, GifByteType* into, int size) {
    auto* reading = static_cast<Reading*>(gif->UserData);
    // Never copies past the end of the bytes; a count below `size` is how giflib learns that the
    // data has run out.
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(size), reading->bytes->size() - reading->at);
    std::memcpy(into, reading->bytes->data() + reading->at, count);
    reading->at += count;
    return static_cast<int>(count);
}

// What a viewer shows of the GIF decoded by giflib: each image drawn over the one before,
// its transparent pixels leaving it showing; with the delays and the loop count.
struct Decoded {
    std::vector<std::vector<std::uint32_t>> frames;
    std::vector<int> delays;
    int loops = -1;  // the NETSCAPE2.0 loop count, -1 without one
};
Decoded Decode(const std::string& bytes) {
    Decoded decoded;
    Reading reading{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reading, ReadFromMemory, &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    // With no frames decoded, the caller's comparison of frame counts fails rather than reading a
    // null decoder.
    if (gif == nullptr) return decoded;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    // Starts at 0, whose alpha is 0 while every palette colour's is 0xFF, so a pixel that no image
    // paints cannot pass for a colour.
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // This block holds only the identifier; the count is in the block after it, so there
            // must be one.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 &&
                e + 1 < image.ExtensionBlockCount) {
                const ExtensionBlock& count = image.ExtensionBlocks[e + 1];
                // Byte 0 is the sub-block's own number; the count follows with its low byte first.
                decoded.loops = count.Bytes[1] | count.Bytes[2] << 8;
            }
        }
        GraphicsControlBlock control{};
        // For an image without a transparent colour giflib sets TransparentColor to -1, which no
        // index equals, so every pixel is painted.
        DGifSavedExtensionToGCB(gif, i, &control);
        decoded.delays.push_back(control.DelayTime);
        const GifImageDesc& box = image.ImageDesc;
        // Colours are looked up in the global table below, so a local one would make that lookup
        // wrong.
        EXPECT_EQ(box.ColorMap, nullptr) << "image " << i << " has a local colour table";
        for (int y = 0; y < box.Height; ++y) {
            for (int x = 0; x < box.Width; ++x) {
                const int index = image.RasterBits[y * box.Width + x];
                if (index == control.TransparentColor) continue;
                const GifColorType c = gif->SColorMap->Colors[index];
                // The box stands at Left, Top on the screen: on a screen 40 wide, pixel (1, 0) of
                // a box at (3, 2) goes to 2 * 40 + 3 + 1 = 84.
                screen[static_cast<std::size_t>(box.Top + y) * gif->SWidth + box.Left + x] =
                    0xFF000000u | c.Red << 16 | c.Green << 8 | c.Blue;
            }
        }
        // Stores a copy; the screen itself is kept, for the next image to be painted over it.
        decoded.frames.push_back(screen);
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

std::vector<std::uint32_t> PixelsOf(const Surface& surface) {
    return {surface.Data(),
            surface.Data() + static_cast<std::size_t>(surface.Width()) * surface.Height()};
}

struct Sequence {
    const char* name;
    std::size_t colours;
    int width;
    int height;
    int changes;  // rectangles repainted from one frame to the next, 0 for none
};
void PrintTo(const Sequence& c, std::ostream* out) {
    *out << c.name;
}

class GifRoundTrip : public testing::TestWithParam<Sequence> {};

// Frames that differ by a few random rectangles, each in a random colour of the palette, decoded
// by giflib: every frame shows exactly its surface.
TEST_P(GifRoundTrip, ShowsEveryFrameExactly) {
    const Sequence& sequence = GetParam();
    const Palette palette = ColoursOf(sequence.colours);
    // A fixed seed, so each case draws the same rectangles on every run.
    std::mt19937 random(sequence.colours);
    std::vector<Surface> frames(6, Surface(sequence.width, sequence.height, PixelOfIndex(0)));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0) frames[i] = frames[i - 1];
        // The first frame gets 40 rectangles even when `changes` is 0; the later frames are then
        // exact copies of it.
        for (int c = 0; c < (i == 0 ? 40 : sequence.changes); ++c) {
            const int x = static_cast<int>(random() % sequence.width);
            const int y = static_cast<int>(random() % sequence.height);
            const int w = 1 + static_cast<int>(random() % 9),
                      h = 1 + static_cast<int>(random() % 9);
            const std::uint32_t pixel = PixelOfIndex(random() % sequence.colours);
            // Rectangles are cut off at the edges: at x = 39 on a width of 40, only one column is
            // painted whatever w is.
            for (int py = y; py < std::min(y + h, sequence.height); ++py) {
                for (int px = x; px < std::min(x + w, sequence.width); ++px)
                    frames[i].SetPixel(px, py, pixel);
            }
        }
    }
    const Decoded decoded = Decode(Animation(frames, palette, 0));
    ASSERT_EQ(decoded.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Compared inside EXPECT_TRUE, so a failure names the frame instead of printing up to
        // 300000 pixels.
        EXPECT_TRUE(decoded.frames[i] == PixelsOf(frames[i])) << "frame " << i;
        // 7 is the delay that Animation gives every frame.
        EXPECT_EQ(decoded.delays[i], 7) << "frame " << i;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GifRoundTrip, testing::Values(
    Sequence{"two colours, the shortest codes", 2, 40, 30, 3},
    Sequence{"the scene's seventeen", 17, 120, 90, 12},
    Sequence{"255 colours, the most", 255, 200, 150, 60},
    Sequence{"frames that change nothing", 5, 30, 20, 0},
    Sequence{"one pixel", 3, 1, 1, 1},
    Sequence{"a frame large enough to fill the code table", 200, 600, 500, 400}),
    NameField());
// clang-format on

TEST(GifFrame, TakesTheShortestCodesTheFrameAllows) {
    // 200 colours, but a frame of indices 0 and 2 beside transparency, which takes index 1, the
    // lowest free: 2-bit codes.
    const Palette palette = ColoursOf(200);
    Surface before(8, 1, PixelOfIndex(1));
    // Breaks up the stretch between the two changes, pixels 1 to 6, so that it holds two colours
    // and becomes transparent. In one colour it would stay, and index 1 would be in use and not
    // free for transparency.
    before.SetPixel(3, 0, PixelOfIndex(150));
    Surface after = before;
    after.SetPixel(0, 0, PixelOfIndex(0));
    after.SetPixel(7, 0, PixelOfIndex(2));
    FrameChange change;
    ASSERT_TRUE(FindChange(&before, after, palette, change));
    // 200 is the first index past the palette's 0 to 199; GifFrame renumbers it to 1 in the bytes.
    MakeUnchangedTransparent(change, 200);
    std::string error;
    const std::string frame = GifFrame(change, 200, 10, error);
    ASSERT_FALSE(frame.empty()) << error;
    // The graphic control (8 bytes: its transparent index at 6), the image descriptor (10), then
    // the first code size.
    ASSERT_GT(frame.size(), 18u);
    EXPECT_EQ(frame[6], 1);
    EXPECT_EQ(frame[18], 2);
}

TEST(GifHeader, LoopsAsTheTimesToPlay) {
    const Palette palette = ColoursOf(3);
    const std::vector<Surface> one(2, Surface(2, 2, PixelOfIndex(1)));
    EXPECT_EQ(Decode(Animation(one, palette, 0)).loops, 0) << "for ever";
    EXPECT_EQ(Decode(Animation(one, palette, 1)).loops, -1) << "once: no loop block";
    EXPECT_EQ(Decode(Animation(one, palette, 3)).loops, 2) << "three times: two loops more";
    // 65534 is 0xFFFE, so this case needs both bytes of the count: 0xFE | 0xFF << 8.
    EXPECT_EQ(Decode(Animation(one, palette, 65535)).loops, 65534);
}

TEST(GifHeader, RefusesMoreThan255Colours) {
    std::string error;
    // 256 colours would take every value of a byte and leave none for transparency.
    EXPECT_EQ(GifHeader(10, 10, ColoursOf(256), 0, error), "");
    EXPECT_NE(error.find("255"), std::string::npos) << error;
}

TEST(GifDelay, KeepsThePaceOnAverageInHundredths) {
    for (const unsigned milliseconds : {10u, 15u, 33u, 100u, 125u, 65535u}) {
        std::uint64_t total = 0;
        for (std::uint64_t frame = 0; frame < 1000; ++frame) {
            // At 15 ms the two bounds allow a delay of 1 or 2; at 100 ms they allow only 10.
            const unsigned delay = GifDelay(frame, milliseconds);
            // The pace rounded down or up to hundredths.
            EXPECT_LT(delay * 10, milliseconds + 10) << milliseconds << " ms, frame " << frame;
            EXPECT_GT(delay * 10 + 10, milliseconds) << milliseconds << " ms, frame " << frame;
            total += delay;
        }
        // The rounding must not add up over the frames: at 15 ms the 1000 delays come to 1500
        // hundredths, which all 1s or all 2s would miss.
        EXPECT_EQ(total, (1000 * milliseconds + 5) / 10) << milliseconds << " ms";
    }
    EXPECT_EQ(GifDelay(0, 100), 10u);
    // 4000000000 * 100 does not fit in 32 bits, so this fails if the time of a late frame is
    // worked out in them and wraps.
    EXPECT_EQ(GifDelay(4000000000, 100), 10u);
}

}  // namespace
