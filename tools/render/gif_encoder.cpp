#include "tools/render/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// giflib writes each piece of the file through a GifFileType of its own into memory: the header
// once, and every frame as the image of a GIF whose colour table is as large as the frame's
// indices need, which sets the frame's first code size; of that GIF only the frame's graphic
// control and image are kept. The workers thus encode their frames at once.

namespace {

// giflib failed; caught where a piece is encoded, which reports it.
class GifError : public std::runtime_error {
public:
    explicit GifError(int code) : std::runtime_error(Text(code)) {}

private:
    static std::string Text(int code) {
        const char* text = GifErrorString(code);
        return std::string("giflib: ") + (text != nullptr ? text : "error " + std::to_string(code));
    }
};

void Throw(int code) {
    if (code == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    throw GifError(code);
}

// Where a GifFileType writes: the bytes it is given while `keep` holds.
struct Sink {
    std::string bytes;
    bool keep = false;
};

int WriteToSink(GifFileType* gif, const GifByteType* data, int size) {
    auto* sink = static_cast<Sink*>(gif->UserData);
    if (sink->keep)
        sink->bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    return size;
}

// A giflib encoder into `sink`, closed however the encoding ends; what closing writes (the
// trailer) is not kept.
class GifWriter {
public:
    explicit GifWriter(Sink& sink) : sink_(sink) {
        int error = 0;
        gif_ = EGifOpen(&sink_, WriteToSink, &error);
        if (gif_ == nullptr) Throw(error);
        EGifSetGifVersion(gif_, true);
    }
    ~GifWriter() {
        sink_.keep = false;
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    /// Runs a giflib call's result through: an error is thrown.
    void Check(int result) const {
        if (result == GIF_ERROR) Throw(gif_->Error);
    }

    GifFileType* get() const { return gif_; }

private:
    Sink& sink_;
    GifFileType* gif_;
};

using ColourMap = std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)>;

// A colour table of 2^bits entries, the first ones `entries` (red, green, blue bytes), the rest
// black.
ColourMap MakeColourMap(int bits, const std::vector<std::uint8_t>& entries) {
    ColourMap map(GifMakeMapObject(1 << bits, nullptr), &GifFreeMapObject);
    if (!map) throw std::bad_alloc();
    for (std::size_t i = 0; i + 2 < entries.size() && i / 3 < (std::size_t{1} << bits); i += 3) {
        map->Colors[i / 3] = {entries[i], entries[i + 1], entries[i + 2]};
    }
    return map;
}

// The bits that indices up to `largest` take: 1 to 8.
int BitsFor(std::size_t largest) {
    int bits = 1;
    while ((std::size_t{1} << bits) <= largest) ++bits;
    return bits;
}

// Runs `encode`, giving what it returns, or an empty string with giflib's complaint in `error`.
template <typename Encode>
std::string Encoded(Encode encode, std::string& error) {
    try {
        return encode();
    } catch (const GifError& e) {
        error = e.what();
    }
    return {};
}

}  // namespace

std::string GifHeader(int width, int height, const Palette& palette, unsigned plays,
                      std::string& error) {
    if (palette.Size() > kMaxAnimationColours) {
        error = "an animation holds at most 255 colours";
        return {};
    }
    return Encoded(
        [&] {
            Sink sink;
            sink.keep = true;
            {
                const GifWriter gif(sink);
                // Room for the palette and the transparent index after it.
                const ColourMap map = MakeColourMap(BitsFor(palette.Size()), palette.Entries());
                gif.Check(EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()));
                // Without the loop block a GIF plays once.
                if (plays != 1) {
                    const unsigned loops = plays == 0 ? 0 : plays - 1;
                    const GifByteType netscape[] = "NETSCAPE2.0";
                    const GifByteType count[] = {1, static_cast<GifByteType>(loops & 0xFF),
                                                 static_cast<GifByteType>(loops >> 8)};
                    gif.Check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE));
                    gif.Check(EGifPutExtensionBlock(gif.get(), 11, netscape));
                    gif.Check(EGifPutExtensionBlock(gif.get(), 3, count));
                    gif.Check(EGifPutExtensionTrailer(gif.get()));
                }
            }
            return std::move(sink.bytes);
        },
        error);
}

std::string GifFrame(const FrameChange& change, std::uint8_t transparent, unsigned delay,
                     std::string& error) {
    std::array<bool, 256> used{};
    bool anyTransparent = false;
    for (const std::uint8_t index : change.indices) {
        if (index == transparent) {
            anyTransparent = true;
        } else {
            used[index] = true;
        }
    }
    // The palette leaves an index free, the transparent one at least.
    std::size_t spare = 0;
    while (spare + 1 < used.size() && used[spare]) ++spare;
    std::size_t largest = anyTransparent ? spare : 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (used[i]) largest = std::max(largest, i);
    }
    std::vector<GifPixelType> pixels(change.indices.begin(), change.indices.end());
    if (anyTransparent)
        std::replace(pixels.begin(), pixels.end(), transparent, static_cast<GifPixelType>(spare));

    return Encoded(
        [&] {
            Sink sink;
            {
                const GifWriter gif(sink);
                const ColourMap map = MakeColourMap(BitsFor(largest), {});
                gif.Check(EGifPutScreenDesc(gif.get(), change.frameWidth, change.frameHeight, 8, 0,
                                            map.get()));
                sink.keep = true;
                GraphicsControlBlock control{};
                control.DisposalMode = DISPOSE_DO_NOT;
                control.DelayTime = static_cast<int>(delay);
                control.TransparentColor =
                    anyTransparent ? static_cast<int>(spare) : NO_TRANSPARENT_COLOR;
                GifByteType extension[4];
                const auto size = EGifGCBToExtension(&control, extension);
                gif.Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE,
                                           static_cast<int>(size), extension));
                gif.Check(EGifPutImageDesc(gif.get(), change.box.Left, change.box.Top,
                                           change.Width(), change.Height(), false, nullptr));
                gif.Check(EGifPutLine(gif.get(), pixels.data(), static_cast<int>(pixels.size())));
            }
            return std::move(sink.bytes);
        },
        error);
}

unsigned GifDelay(std::uint64_t index, unsigned milliseconds) {
    const auto end = [&](std::uint64_t frames) { return (frames * milliseconds + 5) / 10; };
    return static_cast<unsigned>(end(index + 1) - end(index));
}
