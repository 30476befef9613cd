// orrery-render -o - read back as a video encoder reads it: a stream of P6 images, parsed by a
// small PPM reader and compared pixel for pixel with the PNGs of the same days.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One image of the stream.
struct PpmImage {
    int width = 0;
    int height = 0;
    std::string rgb;  // red, green, blue of each pixel, rows top to bottom
};

// Reads P6 images one after another from a byte stream: "P6", whitespace, width, whitespace,
// height, whitespace, the largest level, one whitespace byte, then the pixels.
class PpmReader {
public:
    explicit PpmReader(std::string bytes) : bytes_(std::move(bytes)) {}

    bool AtEnd() const { return at_ == bytes_.size(); }

    /// The next image; nothing, with `error` set, if the bytes are not one.
    std::optional<PpmImage> Next(std::string& error) {
        if (bytes_.compare(at_, 2, "P6") != 0) {
            error = "no P6 magic at byte " + std::to_string(at_);
            return std::nullopt;
        }
        at_ += 2;
        PpmImage image;
        const long width = Number();
        const long height = Number();
        const long levels = Number();
        if (width <= 0 || height <= 0 || levels != 255 || at_ >= bytes_.size() ||
            !std::isspace(static_cast<unsigned char>(bytes_[at_]))) {
            error = "a bad header before byte " + std::to_string(at_);
            return std::nullopt;
        }
        ++at_;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        const std::size_t size = 3 * static_cast<std::size_t>(width * height);
        if (bytes_.size() - at_ < size) {
            error = "the pixels stop short";
            return std::nullopt;
        }
        image.rgb = bytes_.substr(at_, size);
        at_ += size;
        return image;
    }

private:
    // Whitespace, then a decimal number; -1 if there is none.
    long Number() {
        while (at_ < bytes_.size() && std::isspace(static_cast<unsigned char>(bytes_[at_]))) ++at_;
        long value = -1;
        while (at_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_]))) {
            value = (value < 0 ? 0 : value * 10) + (bytes_[at_++] - '0');
        }
        return value;
    }

    std::string bytes_;
    std::size_t at_ = 0;
};

// Runs orrery-render with `args` and returns what it wrote on stdout; fails the test unless it
// exits 0.
std::string Render(const std::string& args) {
    const std::string command = std::string(ORRERY_RENDER) + " " + args;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string out;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << ": status " << status;
    return out;
}

class PpmStream : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ppm-stream-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Expects `image` to hold the pixels of the PNG file `png`.
    static void ExpectSamePixels(const PpmImage& image, const fs::path& png) {
        const QImage decoded =
            QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(decoded.isNull()) << png;
        ASSERT_EQ(image.width, decoded.width()) << png;
        ASSERT_EQ(image.height, decoded.height()) << png;
        int differ = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const QRgb want = decoded.pixel(x, y);
                const auto* got = reinterpret_cast<const unsigned char*>(image.rgb.data()) +
                                  3 * (static_cast<std::size_t>(y) * image.width + x);
                differ += got[0] != qRed(want) || got[1] != qGreen(want) || got[2] != qBlue(want);
            }
        }
        EXPECT_EQ(differ, 0) << png << ": pixels that differ";
    }

    // Expects the PNG file `big` to be the PNG file `small` with every pixel as a `scale` x
    // `scale` square.
    static void ExpectScaledUp(const fs::path& big, const fs::path& small, int scale) {
        const QImage b = Decoded(big);
        const QImage s = Decoded(small);
        ASSERT_FALSE(b.isNull() || s.isNull()) << big << ", " << small;
        ASSERT_EQ(b.width(), scale * s.width()) << big;
        ASSERT_EQ(b.height(), scale * s.height()) << big;
        int differ = 0;
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x)
                differ += b.pixel(x, y) != s.pixel(x / scale, y / scale);
        }
        EXPECT_EQ(differ, 0) << big << ": pixels that are not those of " << small;
    }

    static QImage Decoded(const fs::path& png) {
        return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    }

    fs::path dir_;
};

TEST_F(PpmStream, HoldsTheFramesOfARangeInDayOrderWithThePixelsOfTheirPngs) {
    // Not square, so that a width and height swapped show; negative days, and a step.
    const std::string frame = "--days -2:40:7 --size 300x200";
    PpmReader stream(Render(frame + " -o -"));
    Render(frame + " -o " + dir_.string());
    for (const int day : {-2, 5, 12, 19, 26, 33, 40}) {
        std::string error;
        const std::optional<PpmImage> image = stream.Next(error);
        ASSERT_TRUE(image) << "day " << day << ": " << error;
        ExpectSamePixels(*image, dir_ / ("day-" + std::to_string(day) + ".png"));
    }
    EXPECT_TRUE(stream.AtEnd()) << "bytes after the last frame";
}

// --scale: the PNGs and the stream of a range, where each frame after a worker's first brings
// only what changed up to date, are the frames of the paint box with every pixel repeated.
TEST_F(PpmStream, ScaledFramesRepeatEveryPixelOfTheFramesAtTheirOwnSize) {
    const std::string frame = "--days -4:60:8 --size 90x70";
    for (const char* folder : {"one", "three"}) fs::create_directory(dir_ / folder);
    Render(frame + " -o " + (dir_ / "one").string());
    Render(frame + " --scale 3 -o " + (dir_ / "three").string());
    PpmReader stream(Render(frame + " --scale 3 -o -"));
    for (int day = -4; day <= 60; day += 8) {
        const std::string name = "day-" + std::to_string(day) + ".png";
        ExpectScaledUp(dir_ / "three" / name, dir_ / "one" / name, 3);
        std::string error;
        const std::optional<PpmImage> image = stream.Next(error);
        ASSERT_TRUE(image) << "day " << day << ": " << error;
        ExpectSamePixels(*image, dir_ / "three" / name);
    }
    EXPECT_TRUE(stream.AtEnd()) << "bytes after the last frame";
    for (const std::string one : {"--initial", "--day 365"}) {
        Render(one + " -o " + (dir_ / "a.png").string());
        Render(one + " --scale 2 -o " + (dir_ / "b.png").string());
        ExpectScaledUp(dir_ / "b.png", dir_ / "a.png", 2);
        PpmReader single(Render(one + " --scale 2 -o -"));
        std::string error;
        const std::optional<PpmImage> image = single.Next(error);
        ASSERT_TRUE(image) << one << ": " << error;
        ExpectSamePixels(*image, dir_ / "b.png");
    }
}

TEST_F(PpmStream, HoldsOneFrameForADayOrTheInitialScene) {
    for (const std::string frame : {"--initial", "--day 2147483647", "--day -2147483648"}) {
        PpmReader stream(Render(frame + " -o -"));
        Render(frame + " -o " + (dir_ / "one.png").string());
        std::string error;
        const std::optional<PpmImage> image = stream.Next(error);
        ASSERT_TRUE(image) << frame << ": " << error;
        ExpectSamePixels(*image, dir_ / "one.png");
        EXPECT_TRUE(stream.AtEnd()) << frame << ": bytes after the frame";
    }
}

}  // namespace
