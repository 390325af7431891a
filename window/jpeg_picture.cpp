#include "jpeg_picture.h"

#include "exception.h"

#include <QByteArray>

#include <array>
#include <csetjmp>
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first
#include <optional>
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

// Whether libjpeg draws the component from its DC coefficients alone: at an
// eighth of the picture's size, each 8x8 block as its average. A component
// it keeps finer (the colour of a subsampled picture) needs its AC ones too.
bool DrawnFromDcAlone(const jpeg_component_info& component) {
#if JPEG_LIB_VERSION >= 70
    return component.DCT_h_scaled_size == 1 && component.DCT_v_scaled_size == 1;
#else
    return component.DCT_scaled_size == 1;
#endif
}

// A progressive picture carries its coefficients in scans, each of a range of
// them. Those of AC coefficients that libjpeg does not draw at the scale set
// up in `info` are left out; every table, every other scan and their order
// kept, the rest decodes to the very same pixels, without the work of the
// scans left out. Empty where none can be, or where the bytes are not laid
// out as expected: the whole picture is decoded then.
QByteArray DrawnScansOnly(QByteArrayView data, const jpeg_decompress_struct& info) {
    std::array<bool, 256> acUndrawn{};  // by component id, as the scans name them
    bool anyUndrawn = false;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        acUndrawn[static_cast<unsigned char>(component.component_id)] = DrawnFromDcAlone(component);
        anyUndrawn = anyUndrawn || DrawnFromDcAlone(component);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const qsizetype size = data.size();
    if (!anyUndrawn || size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return {};
    QByteArray kept;
    kept.reserve(size / 2);
    kept.append(data.first(2));  // the start of the image
    qsizetype at = 2;
    while (at + 1 < size) {
        if (bytes[at] != 0xFF) return {};
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) {  // a fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xD9) {  // the end of the image
            kept.append(data.sliced(at, 2));
            return kept;
        }
        if (at + 4 >= size) return {};
        const qsizetype segmentEnd = at + 2 + (bytes[at + 2] << 8 | bytes[at + 3]);
        if (segmentEnd <= at + 4 || segmentEnd > size) return {};
        if (marker != 0xDA) {  // a table, a frame header or the like: kept
            kept.append(data.sliced(at, segmentEnd - at));
            at = segmentEnd;
            continue;
        }
        // A scan: its header (the components, each by id, then the first
        // coefficient), then coded data up to the next marker that is
        // neither a stuffed 0xFF nor a restart.
        qsizetype end = segmentEnd;
        while (end + 1 < size &&
               !(bytes[end] == 0xFF && bytes[end + 1] != 0x00 && (bytes[end + 1] < 0xD0 || bytes[end + 1] > 0xD7)))
            ++end;
        const int components = bytes[at + 4];
        const qsizetype firstCoefficientAt = at + 5 + 2 * qsizetype{components};
        if (end + 1 >= size || firstCoefficientAt >= segmentEnd) return {};
        bool undrawn = bytes[firstCoefficientAt] > 0;  // AC coefficients only
        for (int c = 0; c < components; ++c) undrawn = undrawn && acUndrawn[bytes[at + 5 + 2 * c]];
        if (!undrawn) kept.append(data.sliced(at, end - at));
        at = end;
    }
    return {};
}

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
    const int eighths = ScaleFor(size_, target);
    const auto setUp = [eighths](jpeg_decompress_struct& info) {
        info.scale_num = static_cast<unsigned int>(eighths);
        info.scale_denom = 8;
        info.out_color_space = PixelLayout;
        // The reduced scales ignore this; at full scale the accurate one is
        // as fast as the others with SIMD and does not band the sky.
        info.dct_method = JDCT_ISLOW;
        // The coefficients as the picture has them: libjpeg would otherwise
        // guess those of scans left out from the neighbouring blocks.
        info.do_block_smoothing = FALSE;
        jpeg_calc_output_dimensions(&info);
    };
    TDecompressor whole;
    whole.ReadHeader(data_);
    whole.Run(setUp);
    // Drawn small, a progressive picture skips the scans that add nothing.
    const QByteArray drawnScans = progressive_ ? DrawnScansOnly(data_, whole.Info()) : QByteArray();
    std::optional<TDecompressor> lighter;
    if (!drawnScans.isEmpty()) {
        lighter.emplace();
        lighter->ReadHeader(drawnScans);
        lighter->Run(setUp);
    }
    TDecompressor& jpeg = lighter ? *lighter : whole;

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
