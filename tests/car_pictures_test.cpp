// Checks the six car pictures the shop embeds: exact pixel size, the JPEG
// kind (baseline or progressive) and that each one actually shows something
// rather than an empty backdrop.

#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "car_pictures.h"

using CarPicture = TCarPictureFile;

void PrintTo(const CarPicture& pic, std::ostream* os) {
    *os << pic.file << " " << pic.width << "x" << pic.height << (pic.progressive ? " progressive" : " baseline");
}

namespace {

// Limits measured on our own scenes rendered without a car, at 1/8 scale:
// the empty studio has a luminance spread of about 6 and no edge pixels at
// all; the empty sky-and-ground scene spreads widely (about 48) but only its
// horizon counts as edge, about 2 % of pixels. The car pictures spread by
// 27-70 and have 7-19 % edge pixels (the least: the big Bugatti, whose
// smooth panels cover many pixels).
constexpr double kMinLumaStdDev = 20.0;
constexpr int kEdgeStep = 16;
constexpr double kMinEdgeFraction = 0.045;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

struct Decoded {
    std::string error;
    unsigned width = 0;
    unsigned height = 0;
    bool progressive = false;
    unsigned scaledWidth = 0;
    unsigned scaledHeight = 0;
    std::vector<unsigned char> luma;  // scaledWidth * scaledHeight
};

// Reads the header, then decodes at 1/8 scale to greyscale.
// Kept free of objects with destructors between setjmp and longjmp.
bool DecodeJpeg(const std::vector<unsigned char>& bytes, Decoded& out) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnJpegError;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        out.error = err.message;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    out.width = cinfo.image_width;
    out.height = cinfo.image_height;
    out.progressive = cinfo.progressive_mode != 0;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&cinfo);
    out.scaledWidth = cinfo.output_width;
    out.scaledHeight = cinfo.output_height;
    out.luma.resize(static_cast<std::size_t>(out.scaledWidth) * out.scaledHeight);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.luma.data() + static_cast<std::size_t>(cinfo.output_scanline) * out.scaledWidth;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

double LumaStdDev(const Decoded& d) {
    double sum = 0, sumSq = 0;
    for (unsigned char v : d.luma) {
        sum += v;
        sumSq += static_cast<double>(v) * v;
    }
    const double n = static_cast<double>(d.luma.size());
    const double mean = sum / n;
    const double var = sumSq / n - mean * mean;
    return var > 0 ? std::sqrt(var) : 0.0;
}

// Share of pixels where the brightness changes sharply towards the right or
// downward neighbour: outlines, lamps, wheels, window edges.
double EdgeFraction(const Decoded& d) {
    std::size_t edges = 0;
    std::size_t count = 0;
    const unsigned w = d.scaledWidth;
    for (unsigned y = 0; y + 1 < d.scaledHeight; ++y) {
        for (unsigned x = 0; x + 1 < w; ++x) {
            const int here = d.luma[y * w + x];
            const int step = std::abs(d.luma[y * w + x + 1] - here) + std::abs(d.luma[(y + 1) * w + x] - here);
            edges += step > kEdgeStep ? 1 : 0;
            ++count;
        }
    }
    return count ? static_cast<double>(edges) / static_cast<double>(count) : 0.0;
}

class CarPictureTest : public ::testing::TestWithParam<CarPicture> {};

TEST_P(CarPictureTest, HasSizeKindAndContent) {
    const CarPicture& pic = GetParam();
    const std::string path = std::string(CarPicturesDir) + "/" + pic.file;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " << path;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << path;

    Decoded d;
    ASSERT_TRUE(DecodeJpeg(bytes, d)) << path << ": " << d.error;
    EXPECT_EQ(d.width, pic.width) << path;
    EXPECT_EQ(d.height, pic.height) << path;
    EXPECT_EQ(d.progressive, pic.progressive) << path;
    ASSERT_GE(d.scaledWidth, 64u);
    ASSERT_GE(d.scaledHeight, 64u);
    EXPECT_GT(LumaStdDev(d), kMinLumaStdDev) << path << " looks flat";
    EXPECT_GT(EdgeFraction(d), kMinEdgeFraction) << path << " has almost no edges";
}

TEST(CarPictureDecoder, RejectsDataThatIsNotJpeg) {
    const std::vector<unsigned char> junk = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    Decoded d;
    EXPECT_FALSE(DecodeJpeg(junk, d));
    EXPECT_FALSE(d.error.empty());
}

// The photograph the shop shows for each car, as the window's layout gives it.
struct TShownPicture {
    const char* name;
    TCar car;
    unsigned width, height;
    bool progressive;
};

TEST(CarPictureList, EachCarHasItsOwnPhotograph) {
    // clang-format off
    const TShownPicture shown[] = {
        {"Bugatti", TCar::Bugatti, 3261, 2086, false},
        {"Bentley", TCar::Bentley, 1024, 768, false},
        {"Mercedes", TCar::Mercedes, 1000, 650, false},
        {"BMW", TCar::Bmw, 1680, 1050, false},
        {"Zhiguli", TCar::Zhiguli, 1024, 710, true},
        {"Zaporozhets", TCar::Zaporozhets, 2208, 1479, false},
    };
    // clang-format on
    for (const TShownPicture& expected : shown) {
        SCOPED_TRACE(expected.name);
        const TCarPictureFile& picture = PictureFileOf(expected.car);
        EXPECT_EQ(picture.car, expected.car);
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
        EXPECT_EQ(picture.progressive, expected.progressive);
    }
}

std::string PictureName(const ::testing::TestParamInfo<CarPicture>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Shop, CarPictureTest, ::testing::ValuesIn(CarPictureFiles), PictureName);

}  // namespace
