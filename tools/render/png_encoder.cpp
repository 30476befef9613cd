#include "tools/render/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "tools/render/palette.h"

// A frame has a few colours on a black field, so it goes out as an 8-bit palette PNG: one byte a
// pixel, no filter, deflated with zlib's run-length strategy, which finds the long runs of one
// index at a small part of the cost of a full match search and compresses these images better
// than a fast level does. A surface with more than 256 colours, which no frame has, is written in
// truecolour through the same deflater.

namespace {

// Colour types of the PNG header.
constexpr char kColourTypeTruecolour = 2;
constexpr char kColourTypePalette = 3;
// Uncompressed bytes deflated at a time, so that rows are converted while they are in the cache.
constexpr std::size_t kBlockBytes = 64 * 1024;
// IDAT chunks are cut at this size; the format allows 2^31 - 1 bytes, decoders do not mind many.
constexpr std::size_t kMaxIdatBytes = 1 << 20;

// zlib failed; caught in EncodePng, which reports it.
class ZlibError : public std::runtime_error {
public:
    explicit ZlibError(int code) : std::runtime_error(std::string("zlib: ") + zError(code)) {}
};

// Writes the indices of one row of `width` pixels to `out`; false past 256 colours. `run` and
// `runIndex` carry the last colour seen from row to row: most of a frame is runs of one pixel,
// compared four at a time and filled at once.
bool IndexRow(const std::uint32_t* row, std::size_t width, std::uint8_t* out, Palette& palette,
              std::uint32_t& run, std::uint8_t& runIndex) {
    std::size_t x = 0;
    while (x < width) {
        const std::uint64_t pair = (std::uint64_t{run} << 32) | run;
        std::size_t end = x;
        for (; end + 4 <= width; end += 4) {
            std::uint64_t a, b;
            std::memcpy(&a, row + end, 8);
            std::memcpy(&b, row + end + 2, 8);
            if (((a ^ pair) | (b ^ pair)) != 0) break;
        }
        while (end < width && row[end] == run) ++end;
        std::memset(out + x, runIndex, end - x);
        x = end;
        if (x == width) break;
        const std::optional<std::uint8_t> index = palette.IndexOf(row[x]);
        if (!index) return false;
        run = row[x];
        runIndex = *index;
        out[x++] = runIndex;
    }
    return true;
}

// A zlib deflate stream, ended however the encoding ends.
class Deflater {
public:
    Deflater() {
        // Window and memory level are zlib's defaults: a smaller window slides its tables
        // more often, which costs more than it saves.
        const int code = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE);
        if (code == Z_MEM_ERROR) throw std::bad_alloc();
        if (code != Z_OK) throw ZlibError(code);
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    /// Starts a new stream with the same settings and memory: the same bytes as a new deflater.
    void Reset() {
        if (const int code = deflateReset(&stream_); code != Z_OK) throw ZlibError(code);
    }

    /// Compresses `size` bytes onto `out`; `last` ends the stream.
    void Add(const std::uint8_t* data, std::size_t size, bool last, std::string& out) {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        std::array<Bytef, 16 * 1024> buffer;
        do {
            stream_.next_out = buffer.data();
            stream_.avail_out = static_cast<uInt>(buffer.size());
            if (const int code = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
                code == Z_STREAM_ERROR) {
                throw ZlibError(code);
            }
            out.append(reinterpret_cast<const char*>(buffer.data()),
                       buffer.size() - stream_.avail_out);
        } while (stream_.avail_out == 0);
    }

private:
    z_stream stream_{};
};

void AppendUint32(std::string& out, std::uint32_t value) {
    const char bytes[] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                          static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, sizeof bytes);
}

// Appends a chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::string& out, const char (&type)[5], const void* data, std::size_t size) {
    AppendUint32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(static_cast<const char*>(data), size);
    AppendUint32(
        out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                                              static_cast<uInt>(out.size() - start))));
}

}  // namespace

// What an encoder keeps from one surface to the next: zlib's state, a block of rows and the
// deflated rows.
struct PngEncoder::Workspace {
    std::optional<Deflater> deflater;
    std::vector<std::uint8_t> block;
    std::string idat;
};

namespace {

// `height` rows, each made into `rowBytes` bytes by `fillRow(y, bytes)` after its filter type 0
// (none), deflated a block of rows at a time into `work.idat`; false if `fillRow` gives up on a
// row.
template <typename FillRow>
bool DeflateRows(int height, std::size_t rowBytes, FillRow fillRow, PngEncoder::Workspace& work) {
    const std::size_t blockRows = std::max<std::size_t>(1, kBlockBytes / rowBytes);
    work.block.resize(rowBytes * blockRows);
    if (work.deflater) {
        work.deflater->Reset();
    } else {
        work.deflater.emplace();
    }
    work.idat.clear();
    for (int y = 0; y < height;) {
        const int rows = std::min(static_cast<int>(blockRows), height - y);
        for (int r = 0; r < rows; ++r) {
            std::uint8_t* out = work.block.data() + rowBytes * r;
            out[0] = 0;
            if (!fillRow(y + r, out + 1)) return false;
        }
        y += rows;
        work.deflater->Add(work.block.data(), rowBytes * rows, y == height, work.idat);
    }
    return true;
}

// The signature and the header of a PNG of `width` x `height` in colour type `colourType`, 8 bits
// a sample.
std::string PngStart(int width, int height, char colourType) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    AppendUint32(header, static_cast<std::uint32_t>(width));
    AppendUint32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, the colour type, deflate, the five filters, no interlacing.
    header.append({8, colourType, 0, 0, 0});
    AppendChunk(png, "IHDR", header.data(), header.size());
    return png;
}

// The deflated rows `idat` as IDAT chunks.
void AppendIdat(std::string& png, const std::string& idat) {
    for (std::size_t at = 0; at < idat.size(); at += kMaxIdatBytes) {
        AppendChunk(png, "IDAT", idat.data() + at, std::min(kMaxIdatBytes, idat.size() - at));
    }
}

// The PNG file of an image of the surface's size in colour type `colourType`: its header, its
// palette if it has one, and the deflated rows `idat`.
std::string Assemble(const Surface& surface, char colourType,
                     const std::vector<std::uint8_t>& paletteEntries, const std::string& idat) {
    std::string png = PngStart(surface.Width(), surface.Height(), colourType);
    if (!paletteEntries.empty()) {
        AppendChunk(png, "PLTE", paletteEntries.data(), paletteEntries.size());
    }
    AppendIdat(png, idat);
    png += PngEnd();
    return png;
}

// The surface as an 8-bit palette PNG; nothing if it has more than 256 colours.
std::optional<std::string> EncodeIndexed(const Surface& surface, PngEncoder::Workspace& work) {
    const auto width = static_cast<std::size_t>(surface.Width());
    Palette palette;
    std::uint32_t run = surface.Pixel(0, 0);
    std::uint8_t runIndex = *palette.IndexOf(run);
    const bool indexed = DeflateRows(
        surface.Height(), width + 1,
        [&](int y, std::uint8_t* indices) {
            return IndexRow(surface.Row(y), width, indices, palette, run, runIndex);
        },
        work);
    if (!indexed) return std::nullopt;
    return Assemble(surface, kColourTypePalette, palette.Entries(), work.idat);
}

// The surface as a truecolour PNG: red, green and blue bytes for every pixel.
std::string EncodeTruecolour(const Surface& surface, PngEncoder::Workspace& work) {
    const auto width = static_cast<std::size_t>(surface.Width());
    DeflateRows(
        surface.Height(), 3 * width + 1,
        [&](int y, std::uint8_t* rgb) {
            const std::uint32_t* row = surface.Row(y);
            for (std::size_t x = 0; x < width; ++x) {
                *rgb++ = static_cast<std::uint8_t>(row[x] >> 16);
                *rgb++ = static_cast<std::uint8_t>(row[x] >> 8);
                *rgb++ = static_cast<std::uint8_t>(row[x]);
            }
            return true;
        },
        work);
    return Assemble(surface, kColourTypeTruecolour, {}, work.idat);
}

// What `encode` gives, or nothing with the reason in `error`; short memory goes on up, as it does
// from drawing.
template <typename Encode>
std::string Reported(std::string& error, Encode&& encode) {
    try {
        return encode();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return {};
}

}  // namespace

PngEncoder::PngEncoder() = default;
PngEncoder::~PngEncoder() = default;

std::string PngEncoder::Encode(const Surface& surface, std::string& error) {
    if (surface.Width() <= 0 || surface.Height() <= 0) {
        error = "the image is empty";
        return {};
    }
    return Reported(error, [&] {
        if (!work_) work_ = std::make_unique<Workspace>();
        if (std::optional<std::string> png = EncodeIndexed(surface, *work_)) {
            return std::move(*png);
        }
        return EncodeTruecolour(surface, *work_);
    });
}

std::string EncodePng(const Surface& surface, std::string& error) {
    return PngEncoder().Encode(surface, error);
}

std::string ApngHeader(int width, int height, const Palette& palette, std::uint32_t frames,
                       std::uint32_t plays, std::string& error) {
    if (palette.Size() > kMaxAnimationColours) {
        error = "an animation holds at most 255 colours";
        return {};
    }
    std::string png = PngStart(width, height, kColourTypePalette);
    std::string control;
    AppendUint32(control, frames);
    AppendUint32(control, plays);
    AppendChunk(png, "acTL", control.data(), control.size());
    // The palette, then the transparent index: opaque colours, and one of alpha 0.
    std::vector<std::uint8_t> entries = palette.Entries();
    entries.insert(entries.end(), {0, 0, 0});
    AppendChunk(png, "PLTE", entries.data(), entries.size());
    std::vector<std::uint8_t> alpha(palette.Size(), 255);
    alpha.push_back(0);
    AppendChunk(png, "tRNS", alpha.data(), alpha.size());
    return png;
}

// fcTL and fdAT chunks count up together: frame N > 0 has N * 2 - 1 and N * 2, its pixels in one
// fdAT chunk, so that a frame's numbers do not depend on the frames before it.
std::string PngEncoder::EncodeApngFrame(const FrameChange& change, std::uint8_t transparent,
                                        std::uint32_t index, unsigned delay, std::string& error) {
    return Reported(error, [&] {
        if (!work_) work_ = std::make_unique<Workspace>();
        const auto width = static_cast<std::size_t>(change.Width());
        bool anyTransparent = false;
        DeflateRows(
            change.Height(), width + 1,
            [&](int y, std::uint8_t* row) {
                const std::uint8_t* indices =
                    change.indices.data() + width * static_cast<std::size_t>(y);
                std::memcpy(row, indices, width);
                anyTransparent = anyTransparent || std::memchr(row, transparent, width) != nullptr;
                return true;
            },
            *work_);
        std::string control;
        AppendUint32(control, index == 0 ? 0 : 2 * index - 1);
        AppendUint32(control, static_cast<std::uint32_t>(change.Width()));
        AppendUint32(control, static_cast<std::uint32_t>(change.Height()));
        AppendUint32(control, static_cast<std::uint32_t>(change.box.Left));
        AppendUint32(control, static_cast<std::uint32_t>(change.box.Top));
        // The delay as a fraction of a second, then: left in place for the next frame; drawn
        // over the frame before where it has transparent pixels, and over nothing otherwise.
        control.append({static_cast<char>(delay >> 8), static_cast<char>(delay), 1000 >> 8,
                        static_cast<char>(1000 & 0xFF), 0, anyTransparent ? '\1' : '\0'});
        std::string frame;
        AppendChunk(frame, "fcTL", control.data(), control.size());
        if (index == 0) {
            AppendIdat(frame, work_->idat);
        } else {
            std::string data;
            AppendUint32(data, 2 * index);
            data += work_->idat;
            AppendChunk(frame, "fdAT", data.data(), data.size());
        }
        return frame;
    });
}

std::string PngEnd() {
    std::string end;
    AppendChunk(end, "IEND", "", 0);
    return end;
}
