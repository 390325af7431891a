// The car photographs: reading JPEG headers, decoding at the drawn size, and
// the picture box that shows them in the shop and the garage.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cstdio>  // jpeglib.h wants FILE and size_t declared first
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "exception.h"
#include "jpeg_picture.h"
#include "picture_box.h"

namespace {

// The photographs are made here with libjpeg's own compressor, so the tests
// need neither the real car pictures nor Qt's JPEG plugin.
QByteArray EncodeJpeg(const QImage& image, bool progressive) {
    // A Grayscale8 image goes in as one component per pixel; anything else becomes RGB888, whose
    // three bytes per pixel are the layout JCS_RGB expects.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage pixels = grey ? image : image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.width());
    info.image_height = static_cast<JDIMENSION>(pixels.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. Quality and progression come
    // afterwards, because this call would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The row pointer is not const in libjpeg's interface, but the compressor only reads from
        // it. The library itself advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocates the buffer with malloc and may replace it as it grows, so pointer
    // and size are final only after jpeg_finish_compress. The bytes are copied out before the
    // buffer is freed here.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// Four flat quarters; a stretched picture must keep each one in its corner.
QImage Quarters(QSize size, QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight) {
    QImage image(size, QImage::Format_RGB32);
    // Odd sides round down: a width of 333 gives 166 columns on the left and 167 on the right.
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool left = x < halfWidth;
            const bool top = y < halfHeight;
            const QColor colour = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

// Fine detail everywhere, so that every block has AC coefficients of its own.
QImage Detailed(QSize size, bool grey) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * x + y * 7) % 256, (x ^ y) * 5 % 256));
        }
    }
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

// What libjpeg itself makes of all the bytes at an eighth of the size, in the
// layout TJpegPicture decodes to.
QImage LibjpegEighth(const QByteArray& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The scale is set after the header is read, which resets it, and before
    // jpeg_start_decompress, which fixes the output size. That size rounds up: 333x171 comes out
    // as 42x22.
    info.scale_num = 1;
    info.scale_denom = 8;
    // Format_RGB32 holds each pixel as a 32-bit number 0xffRRGGBB, so its bytes in memory run B,
    // G, R, A on a little-endian machine and A, R, G, B on a big-endian one. The alpha variants
    // make libjpeg-turbo fill the fourth byte with 255, which the exact image comparison relies
    // on.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// Uses the same pair of colours for the upper and lower quarters, which leaves a single vertical
// seam in the middle. The grey variant has the Grayscale8 format that makes EncodeJpeg write one
// component.
QImage LeftRight(QSize size, QColor left, QColor right, bool grey) {
    const QImage image = Quarters(size, left, right, left, right);
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

// The bytes live as long as the picture, as the resources do in the game.
std::shared_ptr<const TJpegPicture> Owned(QByteArray bytes) {
    struct TOwned {
        // Members are built in the order of declaration, so bytes must stay above picture. The
        // picture is made from the member, not from the parameter, which has been moved from by
        // then.
        explicit TOwned(QByteArray data) : bytes(std::move(data)), picture(bytes) {}
        QByteArray bytes;
        TJpegPicture picture;
    };
    auto owned = std::make_shared<const TOwned>(std::move(bytes));
    // The returned pointer addresses the picture but shares ownership of the whole TOwned, so the
    // last copy to go frees the picture and its bytes together.
    return {owned, &owned->picture};
}

// Each two of these five colours lie more than 40 apart in at least one channel, so Near cannot
// take one for another. Red and Yellow, for instance, differ by 200 in green. Keep that distance
// when changing a colour or the tolerance.
const QColor Red(220, 20, 20);
const QColor Blue(20, 30, 210);
const QColor Green(20, 190, 40);
const QColor Yellow(230, 220, 20);
const QColor Backdrop(255, 0, 255);

// JPEG is lossy; a flat colour comes back within a few steps of itself.
bool Near(QColor actual, QColor expected) {
    const int tolerance = 40;
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: a failure
// has to end the test itself and be reported at the line that used it.
#define QVERIFY_NEAR(actual, expected)   \
    QVERIFY2(Near((actual), (expected)), \
             qPrintable(QStringLiteral("got %1, expected about %2").arg((actual).name(), (expected).name())))

// At 320x200 the seams lie at x = 160 and y = 100. The result owns its bytes, so a box can go on
// decoding from it after this function has returned.
std::shared_ptr<const TJpegPicture> QuartersPicture(QColor topLeft, QColor topRight, QColor bottomLeft,
                                                    QColor bottomRight) {
    return Owned(EncodeJpeg(Quarters(QSize(320, 200), topLeft, topRight, bottomLeft, bottomRight), true));
}

// A window of a known colour, so that whatever the box leaves unpainted shows.
struct THost {
    THost() {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Backdrop);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        // Leaves room for the largest box the tests ask for: 360x260 placed at (20, 10) ends at
        // 380x270.
        window.resize(400, 300);
        box.setGeometry(20, 10, 240, 120);
    }
    // The window must be declared before the box. Members are destroyed in reverse order, so the
    // box goes first and leaves its parent; the other way round the window would delete a child
    // that is not on the heap.
    QWidget window;
    TPictureBox box{&window};
};

// Turns the widget's logical size into real screen pixels, rounded to the nearest. At a ratio of
// 1.5 a box of 105x81 gives 158x122.
QSize DevicePixels(const QWidget& widget) { return (QSizeF(widget.size()) * widget.devicePixelRatioF()).toSize(); }

}  // namespace

// Qt Test runs each private slot, once per row where a slot of the same name ending in _data has
// filled a table. The first group checks TJpegPicture alone on bytes from EncodeJpeg; the second
// puts a TPictureBox into a THost built anew for every row, so no decode or counter carries over
// from one row to the next.
class TPictureBoxTest : public QObject {
    Q_OBJECT

private slots:
    void readsHeader_data();
    void readsHeader();
    void scaleFor_data();
    void scaleFor();
    void decodesToTarget_data();
    void decodesToTarget();
    void decodesInParallel();
    void eighthOfProgressive_data();
    void eighthOfProgressive();
    void corruptDataThrows_data();
    void corruptDataThrows();

    void boxDecodesWhenDrawn_data();
    void boxDecodesWhenDrawn();
    void decodeAheadFollowsTheBox_data();
    void decodeAheadFollowsTheBox();
    void boxStretches_data();
    void boxStretches();
    void setPictureReplaces();
    void emptyBoxDrawsNothing_data();
    void emptyBoxDrawsNothing();
    void doubleClick_data();
    void doubleClick();
};

// No size is square, so swapped sides would show. 33x17 is not a multiple of the 8-pixel block
// either, so a size padded to whole blocks would show too.
void TPictureBoxTest::readsHeader_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<bool>("grey");
    QTest::newRow("baseline 64x48") << QSize(64, 48) << false << false;
    QTest::newRow("progressive 33x17") << QSize(33, 17) << true << false;
    QTest::newRow("progressive grey 1x90") << QSize(1, 90) << true << true;
    QTest::newRow("baseline grey 250x3") << QSize(250, 3) << false << true;
}

void TPictureBoxTest::readsHeader() {
    QFETCH(QSize, size);
    QFETCH(bool, progressive);
    QFETCH(bool, grey);
    const QByteArray bytes = EncodeJpeg(LeftRight(size, Red, Blue, grey), progressive);
    const TJpegPicture picture(bytes);
    QCOMPARE(picture.Size(), size);
    QCOMPARE(picture.Width(), size.width());
    QCOMPARE(picture.Height(), size.height());
    QCOMPARE(picture.Progressive(), progressive);
}

// The expected values follow one rule: the smallest of 1, 2, 4 and 8 eighths whose result, rounded
// up, covers the target in both directions, and 8 if none does. For 1024x768 and a slot of 353x201
// a quarter gives 256x192, too small, while a half gives 512x384, hence 4.
void TPictureBoxTest::scaleFor_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<int>("eighths");
    QTest::newRow("big car to a shop picture") << QSize(3261, 2086) << QSize(105, 81) << 1;
    QTest::newRow("big car to a garage slot") << QSize(3261, 2086) << QSize(353, 201) << 1;
    QTest::newRow("small car to a garage slot") << QSize(1024, 768) << QSize(353, 201) << 4;
    QTest::newRow("exactly an eighth") << QSize(800, 600) << QSize(100, 75) << 1;
    // 801 / 8 is 100.125 and 601 / 8 is 75.125; rounded up they just reach 101x76, so an eighth is
    // still enough.
    QTest::newRow("an eighth rounded up") << QSize(801, 601) << QSize(101, 76) << 1;
    QTest::newRow("one column past an eighth") << QSize(800, 600) << QSize(101, 75) << 2;
    QTest::newRow("one row past an eighth") << QSize(800, 600) << QSize(100, 76) << 2;
    QTest::newRow("exactly a quarter") << QSize(800, 600) << QSize(200, 150) << 2;
    QTest::newRow("past a quarter") << QSize(800, 600) << QSize(201, 10) << 4;
    QTest::newRow("exactly a half") << QSize(800, 600) << QSize(400, 300) << 4;
    QTest::newRow("past a half") << QSize(800, 600) << QSize(400, 301) << 8;
    QTest::newRow("same size") << QSize(640, 480) << QSize(640, 480) << 8;
    QTest::newRow("larger than the picture") << QSize(640, 480) << QSize(1280, 960) << 8;
    QTest::newRow("wider, much lower") << QSize(640, 480) << QSize(700, 10) << 8;
}

void TPictureBoxTest::scaleFor() {
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(int, eighths);
    QCOMPARE(TJpegPicture::ScaleFor(source, target), eighths);
}

// The targets cover each step between stored picture and result. 40x20 is exactly an eighth of
// 320x160, 31x13 has to be shrunk further from there, 75x38 comes from a quarter of 80x40, and
// 700x90 widens the picture while lowering it.
void TPictureBoxTest::decodesToTarget_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    QTest::newRow("baseline, an eighth, no smoothing")
        << QSize(320, 160) << false << false << QSize(40, 20) << Red << Blue;
    QTest::newRow("baseline, an eighth, smoothed") << QSize(320, 160) << false << false << QSize(31, 13) << Red << Blue;
    QTest::newRow("progressive, a quarter") << QSize(320, 160) << true << false << QSize(75, 38) << Red << Blue;
    QTest::newRow("baseline, a half, odd sides") << QSize(333, 171) << false << false << QSize(150, 80) << Red << Blue;
    QTest::newRow("progressive, full size") << QSize(320, 160) << true << false << QSize(320, 160) << Red << Blue;
    QTest::newRow("progressive, stretched up") << QSize(320, 160) << true << false << QSize(700, 90) << Red << Blue;
    // The grey rows use colours with three equal channels, so the conversion to Grayscale8 keeps
    // their values and they can be compared like the coloured ones.
    QTest::newRow("baseline grey, a quarter")
        << QSize(320, 160) << false << true << QSize(80, 40) << QColor(40, 40, 40) << QColor(215, 215, 215);
    QTest::newRow("progressive grey, stretched")
        << QSize(64, 64) << true << true << QSize(100, 30) << QColor(40, 40, 40) << QColor(215, 215, 215);
}

void TPictureBoxTest::decodesToTarget() {
    QFETCH(QSize, source);
    QFETCH(bool, progressive);
    QFETCH(bool, grey);
    QFETCH(QSize, target);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    const QByteArray bytes = EncodeJpeg(LeftRight(source, left, right, grey), progressive);
    const TJpegPicture picture(bytes);

    const QImage image = picture.Decode(target);

    QCOMPARE(image.size(), target);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The columns checked are the two edges and the two quarter points. The seam at half the width
    // is left out, as compression and scaling blend the colours there.
    for (int y : {0, target.height() / 2, target.height() - 1}) {
        QVERIFY_NEAR(image.pixelColor(0, y), left);
        QVERIFY_NEAR(image.pixelColor(target.width() / 4, y), left);
        QVERIFY_NEAR(image.pixelColor(target.width() * 3 / 4, y), right);
        QVERIFY_NEAR(image.pixelColor(target.width() - 1, y), right);
        // Format_RGB32 must be opaque, whatever libjpeg leaves in the spare byte.
        QCOMPARE(qAlpha(image.pixel(0, y)), 255);
    }
}

// The window decodes the six cars at once; several threads decoding the same
// picture must each get what one thread alone gets.
void TPictureBoxTest::decodesInParallel() {
    const QByteArray baseline = EncodeJpeg(Quarters(QSize(400, 300), Red, Blue, Green, Yellow), false);
    const QByteArray progressive = EncodeJpeg(Quarters(QSize(400, 300), Yellow, Green, Blue, Red), true);
    // The byte arrays are declared above the pictures and so outlive them, the same order that
    // Owned keeps.
    const auto first = std::make_shared<const TJpegPicture>(baseline);
    const auto second = std::make_shared<const TJpegPicture>(progressive);
    // Both files appear at several scales. By the rows of scaleFor, 90x70 from 400x300 takes two
    // eighths, 105x81 four, and 401x33 the full eight.
    const std::vector<std::pair<std::shared_ptr<const TJpegPicture>, QSize>> jobs{
        {first, QSize(50, 40)},   {second, QSize(50, 40)},  {first, QSize(199, 150)}, {second, QSize(90, 70)},
        {first, QSize(400, 300)}, {second, QSize(401, 33)}, {first, QSize(105, 81)},  {second, QSize(353, 201)},
    };
    std::vector<QImage> alone;
    for (const auto& [picture, size] : jobs) {
        alone.push_back(picture->Decode(size));
    }

    // A data race need not show in a single run, so the same jobs are started together five times.
    for (int round = 0; round < 5; ++round) {
        // Sized before any thread starts, so each thread assigns to an element of its own and the
        // vector never reallocates under them; no lock is needed.
        std::vector<QImage> together(jobs.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            // The index is captured by value because the loop goes on changing i while the thread
            // runs. The two vectors can be captured by reference, since the threads are joined
            // before either goes out of scope.
            threads.emplace_back([&jobs, &together, i] { together[i] = jobs[i].first->Decode(jobs[i].second); });
        }
        // All threads are joined before the first comparison: a failing QCOMPARE returns from the
        // test, and destroying a thread that is still joinable ends the process.
        for (auto& thread : threads) {
            thread.join();
        }
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            QCOMPARE(together[i], alone[i]);
        }
    }
}

// A progressive picture at an eighth is decoded from its DC scans alone; it
// must show exactly what the whole picture shows at that scale.
void TPictureBoxTest::eighthOfProgressive_data() {
    // Odd sides leave partly filled blocks at the right and bottom edges, and 7x5 shrinks to a
    // single pixel.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("grey");
    QTest::newRow("colour, whole blocks") << QSize(320, 200) << false;
    QTest::newRow("colour, odd sides") << QSize(333, 171) << false;
    QTest::newRow("colour, one block high") << QSize(400, 8) << false;
    QTest::newRow("colour, smaller than a block") << QSize(7, 5) << false;
    QTest::newRow("grey, odd sides") << QSize(250, 99) << true;
}

void TPictureBoxTest::eighthOfProgressive() {
    QFETCH(QSize, size);
    QFETCH(bool, grey);
    const QByteArray bytes = EncodeJpeg(Detailed(size, grey), true);
    const TJpegPicture picture(bytes);
    const QImage whole = LibjpegEighth(bytes);
    // Makes sure the decode below really takes the eighth path; at any other scale the comparison
    // would say nothing about it.
    QCOMPARE(TJpegPicture::ScaleFor(picture.Size(), whole.size()), 1);

    const QImage decoded = picture.Decode(whole.size());

    QCOMPARE(decoded.size(), whole.size());
    // Compared without tolerance, unlike the other pictures here. The target is exactly the size
    // libjpeg puts out at an eighth, so no further scaling can alter a pixel.
    QCOMPARE(decoded, whole);
}

void TPictureBoxTest::corruptDataThrows_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("headerGood");

    const QByteArray baseline = EncodeJpeg(LeftRight(QSize(160, 120), Red, Blue, false), false);
    const QByteArray progressive = EncodeJpeg(LeftRight(QSize(160, 120), Red, Blue, false), true);
    // A fixed seed gives the same noise on every run and platform, so a failing row can be
    // repeated.
    std::mt19937 draw(20240607);
    QByteArray noise(2000, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(draw() & 0xff);
    }
    const QByteArray soiThenNoise = QByteArray("\xff\xd8", 2) + noise;
    // Cuts are made within the compressed body, which starts at the first scan.
    const auto cutBody = [](const QByteArray& bytes) {
        // Finds the start-of-scan marker and keeps half of what follows from there. With the
        // marker at 600 in a file of 1000 bytes, 800 remain. The header stays whole, so the
        // constructor accepts the bytes and the failure is left to Decode.
        const qsizetype scan = bytes.indexOf(QByteArray("\xff\xda", 2));
        return bytes.left(scan + (bytes.size() - scan) / 2);
    };
    const qsizetype scan = baseline.indexOf(QByteArray("\xff\xda", 2));
    QByteArray earlyEnd = baseline;
    // Overwrites two bytes in place, so the length stays the same and the decoder meets an end
    // marker halfway through the compressed data.
    earlyEnd.replace(scan + (baseline.size() - scan) / 2, 2, QByteArray("\xff\xd9", 2));

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("random bytes") << noise << false;
    QTest::newRow("start marker then random bytes") << soiThenNoise << false;
    QTest::newRow("header cut short") << baseline.left(40) << false;
    QTest::newRow("only start and end markers") << QByteArray("\xff\xd8\xff\xd9", 4) << false;
    QTest::newRow("baseline body cut in half") << cutBody(baseline) << true;
    QTest::newRow("progressive body cut in half") << cutBody(progressive) << true;
    // The scan header of a three-component picture takes 14 bytes with its marker, so this leaves
    // 6 bytes of compressed data.
    QTest::newRow("baseline body cut after the scan header") << baseline.left(scan + 20) << true;
    QTest::newRow("end marker in the middle of the scan") << earlyEnd << true;
}

void TPictureBoxTest::corruptDataThrows() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, headerGood);
    // A damaged header must be caught by the constructor. With a good header the picture can be
    // built, and the damage has to come out of Decode.
    if (!headerGood) {
        QVERIFY_THROWS_EXCEPTION(Exception, TJpegPicture{bytes});
        return;
    }
    const TJpegPicture picture(bytes);
    // 20x15 is exactly an eighth of 160x120, and the other target is the full size. Both are tried
    // because an eighth of a progressive picture is decoded from only part of its scans, and the
    // cut must be noticed there too.
    for (QSize target : {QSize(20, 15), QSize(160, 120)}) {
        try {
            picture.Decode(target);
            QFAIL(
                qPrintable(QStringLiteral("decoding at %1x%2 did not throw").arg(target.width()).arg(target.height())));
        } catch (const Exception& error) {
            QVERIFY(!error.Message().empty());
        }
    }
}

void TPictureBoxTest::boxDecodesWhenDrawn_data() {
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::newRow("wide, then narrower") << QSize(240, 60) << QSize(105, 81);
    QTest::newRow("tall, then wider") << QSize(50, 170) << QSize(353, 201);
    QTest::newRow("small, then larger than the picture") << QSize(30, 20) << QSize(360, 260);
}

void TPictureBoxTest::boxDecodesWhenDrawn() {
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    THost host;
    host.box.SetPicture(QuartersPicture(Red, Blue, Green, Yellow));
    host.box.resize(first);
    // QSize() is the invalid size -1 x -1, which the box reports while it has no decode to show.
    // Setting a picture and resizing a hidden box must not change that.
    QCOMPARE(host.box.DecodedSize(), QSize());

    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    QTRY_COMPARE(host.box.DecodedSize(), DevicePixels(host.box));
    // DevicePixels reads the box's current size and would agree even if the resize had not taken
    // effect, so the result is also checked against the size asked for.
    QCOMPARE(host.box.DecodedSize(), (QSizeF(first) * host.box.devicePixelRatioF()).toSize());

    host.box.resize(second);
    QTRY_COMPARE(host.box.DecodedSize(), DevicePixels(host.box));
    QCOMPARE(host.box.DecodedSize(), (QSizeF(second) * host.box.devicePixelRatioF()).toSize());
}

// A decode made ahead for one size is not drawn once the box has another:
// the first drawing is at the box's own pixels, stretched corner to corner.
// One made at the drawn size is what the drawing shows, not decoded again.
void TPictureBoxTest::decodeAheadFollowsTheBox_data() {
    QTest::addColumn<QSize>("ahead");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<int>("decodes");
    QTest::newRow("drawn at the size decoded ahead") << QSize(105, 81) << QSize(105, 81) << 1;
    QTest::newRow("box grown before it is drawn") << QSize(105, 81) << QSize(353, 201) << 2;
    QTest::newRow("box shrunk before it is drawn") << QSize(353, 201) << QSize(105, 79) << 2;
    QTest::newRow("only the height changed") << QSize(105, 81) << QSize(105, 78) << 2;
}

void TPictureBoxTest::decodeAheadFollowsTheBox() {
    QFETCH(QSize, ahead);
    QFETCH(QSize, drawn);
    QFETCH(int, decodes);
    THost host;
    host.box.SetPicture(QuartersPicture(Red, Blue, Green, Yellow));
    host.box.resize(ahead);
    // DecodesBegun counts the decodes started. DecodeAhead brings it to 1, and drawing at that
    // same size must leave it there; a box resized in between needs a second decode.
    QCOMPARE(host.box.DecodesBegun(), 0);
    host.box.DecodeAhead();
    QCOMPARE(host.box.DecodesBegun(), 1);
    host.box.resize(drawn);
    // A decode made ahead is not reported as the decoded size before the box has been drawn.
    QCOMPARE(host.box.DecodedSize(), QSize());

    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    // Waits for any decoded size and only then compares it, once. Retrying the comparison itself
    // would let a first drawing at the old size pass, as long as the right one followed.
    QTRY_VERIFY(!host.box.DecodedSize().isEmpty());
    QCOMPARE(host.box.DecodedSize(), DevicePixels(host.box));
    // Read before grab(), which draws the box once more.
    QCOMPARE(host.box.DecodesBegun(), decodes);
    const QImage shown = host.box.grab().toImage();
    QVERIFY_NEAR(shown.pixelColor(0, 0), Red);
    QVERIFY_NEAR(shown.pixelColor(shown.width() - 1, shown.height() - 1), Yellow);
}

void TPictureBoxTest::boxStretches_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("shop picture") << QSize(105, 81);
    QTest::newRow("garage slot") << QSize(353, 201);
    QTest::newRow("flattened") << QSize(300, 24);
    QTest::newRow("squeezed") << QSize(24, 250);
}

void TPictureBoxTest::boxStretches() {
    QFETCH(QSize, size);
    THost host;
    host.box.SetPicture(QuartersPicture(Red, Blue, Green, Yellow));
    host.box.resize(size);
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));

    // The grabbed image is measured in device pixels, so the points are worked out from its own
    // sides and not from the size in the row.
    const QImage drawn = host.box.grab().toImage();
    const int right = drawn.width() - 1;
    const int bottom = drawn.height() - 1;
    // With a different colour in each corner, a mirrored or turned picture fails, and so does one
    // with margins, where the backdrop would show. The quarter points further down check that the
    // colours also fill the inside.
    QVERIFY_NEAR(drawn.pixelColor(0, 0), Red);
    QVERIFY_NEAR(drawn.pixelColor(right, 0), Blue);
    QVERIFY_NEAR(drawn.pixelColor(0, bottom), Green);
    QVERIFY_NEAR(drawn.pixelColor(right, bottom), Yellow);
    QVERIFY_NEAR(drawn.pixelColor(drawn.width() / 4, drawn.height() / 4), Red);
    QVERIFY_NEAR(drawn.pixelColor(drawn.width() * 3 / 4, drawn.height() * 3 / 4), Yellow);
}

void TPictureBoxTest::setPictureReplaces() {
    THost host;
    const auto first = QuartersPicture(Red, Blue, Green, Yellow);
    // The same colours with opposite corners exchanged, so no corner keeps its colour and a
    // leftover of the first picture cannot pass for the second.
    const auto second = QuartersPicture(Yellow, Green, Blue, Red);
    host.box.SetPicture(first);
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    // The first picture has to be decoded before it is replaced, or there would be no old decode
    // to drop.
    QTRY_COMPARE(host.box.DecodedSize(), DevicePixels(host.box));

    host.box.SetPicture(second);
    QCOMPARE(host.box.Picture(), second);
    QCOMPARE(host.box.DecodedSize(), QSize());                     // the old decode is gone at once
    QTRY_COMPARE(host.box.DecodedSize(), DevicePixels(host.box));  // and a repaint was asked for

    const QImage drawn = host.box.grab().toImage();
    QVERIFY_NEAR(drawn.pixelColor(0, 0), Yellow);
    QVERIFY_NEAR(drawn.pixelColor(drawn.width() - 1, drawn.height() - 1), Red);
}

void TPictureBoxTest::emptyBoxDrawsNothing_data() {
    QTest::addColumn<bool>("hadPicture");
    QTest::newRow("never given a picture") << false;
    QTest::newRow("picture taken away") << true;
}

void TPictureBoxTest::emptyBoxDrawsNothing() {
    QFETCH(bool, hadPicture);
    THost host;
    if (hadPicture) {
        host.box.SetPicture(QuartersPicture(Red, Blue, Green, Yellow));
    }
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    if (hadPicture) {
        // Waits until the picture has been drawn before taking it away, so that a leftover decode
        // would be there to show up in the grab.
        QTRY_COMPARE(host.box.DecodedSize(), DevicePixels(host.box));
        host.box.SetPicture(nullptr);
    }

    QCOMPARE(host.box.Picture(), nullptr);
    // Grabs the window and not the box, because the backdrop expected in the box's place is
    // painted by the window.
    const QImage drawn = host.window.grab().toImage();
    QCOMPARE(host.box.DecodedSize(), QSize());
    const QRect area = host.box.geometry();
    // QRect's bottomRight is the last pixel inside: for a box of 240x120 at (20, 10) it is (259,
    // 129), so all three points lie within the box.
    for (QPoint point : {area.topLeft(), area.center(), area.bottomRight()}) {
        QCOMPARE(drawn.pixelColor(point), Backdrop);
    }
}

void TPictureBoxTest::doubleClick_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("emitted");
    QTest::newRow("left double-click") << Qt::LeftButton << true << 1;
    QTest::newRow("right double-click") << Qt::RightButton << true << 0;
    QTest::newRow("middle double-click") << Qt::MiddleButton << true << 0;
    QTest::newRow("left click") << Qt::LeftButton << false << 0;
    QTest::newRow("right click") << Qt::RightButton << false << 0;
}

void TPictureBoxTest::doubleClick() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, twice);
    QFETCH(int, emitted);
    THost host;
    host.box.SetPicture(QuartersPicture(Red, Blue, Green, Yellow));
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    // The spy is connected before the first event, so a signal sent too early, by the plain click,
    // would be counted as well.
    QSignalSpy spy(&host.box, &TPictureBox::DblClick);

    // What a mouse really sends: a click, then a double-click in place of the
    // second press, then its release.
    QTest::mousePress(&host.box, button);
    QTest::mouseRelease(&host.box, button);
    if (twice) {
        QTest::mouseDClick(&host.box, button);
        QTest::mouseRelease(&host.box, button);
    }

    // The exact count also catches a double-click that is reported twice. Without a focus policy,
    // clicking a picture leaves the keyboard focus where it was.
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(host.box.focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(TPictureBoxTest)
#include "picture_box_test.moc"
