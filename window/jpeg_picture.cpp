#include "jpeg_picture.h"

#include "exception.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// libjpeg's own error handler ends the program. Ours jumps back to the call
// that libjpeg was given; the C++ side throws from there, so no exception ever
// travels through libjpeg's C frames.
struct TJpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    auto* errors = reinterpret_cast<TJpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// On damaged data libjpeg merely warns and paints the rest grey. The
// photographs are built into the game, so damage is a defect to report, not
// something to show the player half-grey.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) {
        JumpOut(info);
    }
}

// Straight into the words of a Format_RGB32 image; the A variant because
// libjpeg-turbo leaves the X byte undefined and Qt expects 0xff there.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE PixelLayout = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE PixelLayout = JCS_EXT_ARGB;
#endif

class TDecompressor {
public:
    TDecompressor() {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = JumpOut;
        errors_.manager.emit_message = OnMessage;
    }
    ~TDecompressor() { jpeg_destroy_decompress(&info_); }
    TDecompressor(const TDecompressor&) = delete;
    TDecompressor& operator=(const TDecompressor&) = delete;

    // Runs libjpeg calls; the jump lands here, outside any C++ object.
    template <class TSteps>
    void Run(const TSteps& steps) {
        if (setjmp(errors_.jump) == 0) {
            steps(info_);
            return;
        }
        throw Exception(std::string("Corrupt JPEG picture: ") + errors_.message);
    }

    // Every decode starts over from the bytes: nothing is shared between calls.
    void ReadHeader(QByteArrayView data) {
        Run([data](jpeg_decompress_struct& info) {
            jpeg_create_decompress(&info);
            jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()),
                         static_cast<unsigned long>(data.size()));
            jpeg_read_header(&info, TRUE);
        });
    }

    jpeg_decompress_struct& Info() { return info_; }

private:
    TJpegErrors errors_{};
    jpeg_decompress_struct info_{};  // zeroed, so destroying a never-created one is harmless
};

// libjpeg rounds a scaled side up.
long long ScaledSide(int side, int eighths) { return (static_cast<long long>(side) * eighths + 7) / 8; }

}  // namespace

TJpegPicture::TJpegPicture(QByteArrayView data) : data_(data) {
    TDecompressor jpeg;
    jpeg.ReadHeader(data_);
    const jpeg_decompress_struct& info = jpeg.Info();
    size_ = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    progressive_ = info.progressive_mode != 0;
}

int TJpegPicture::ScaleFor(QSize source, QSize target) {
    for (int eighths : {1, 2, 4}) {
        if (ScaledSide(source.width(), eighths) >= target.width() &&
            ScaledSide(source.height(), eighths) >= target.height()) {
            return eighths;
        }
    }
    return 8;
}

QImage TJpegPicture::Decode(QSize target) const {
    if (target.isEmpty()) {
        return {};
    }
    TDecompressor jpeg;
    jpeg.ReadHeader(data_);
    const int eighths = ScaleFor(size_, target);
    jpeg.Run([eighths](jpeg_decompress_struct& info) {
        info.scale_num = static_cast<unsigned int>(eighths);
        info.scale_denom = 8;
        info.out_color_space = PixelLayout;
        // The reduced scales ignore this; at full scale the accurate one is
        // as fast as the others with SIMD and does not band the sky.
        info.dct_method = JDCT_ISLOW;
        jpeg_calc_output_dimensions(&info);
    });

    jpeg_decompress_struct& info = jpeg.Info();
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        throw Exception("Not enough memory to decode a JPEG picture");
    }
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        rows[static_cast<std::size_t>(y)] = image.scanLine(y);
    }
    jpeg.Run([&rows](jpeg_decompress_struct& info) {
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            jpeg_read_scanlines(&info, rows.data() + info.output_scanline, info.output_height - info.output_scanline);
        }
        jpeg_finish_decompress(&info);
    });

    if (image.size() != target) {
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}
