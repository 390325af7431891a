#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

// A car photograph built into the program. The compressed bytes stay where
// they are (in the executable's resources); only the header is read up front,
// and each drawing decodes at the size it needs, which is far smaller than the
// photograph itself. Decode touches no shared state, so several pictures (or
// one picture at several sizes) can be decoded in parallel.
class TJpegPicture {
public:
    // The bytes must outlive the picture. Throws Exception if the header is bad.
    explicit TJpegPicture(QByteArrayView data);

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    QSize Size() const { return size_; }
    bool Progressive() const { return progressive_; }

    // The picture stretched to exactly `target` (proportions not kept), in
    // QImage::Format_RGB32; a null image for an empty target. Throws Exception
    // if the compressed body is corrupt.
    QImage Decode(QSize target) const;

    // The DCT scale, in eighths (1, 2, 4 or 8), that Decode uses: the smallest
    // whose output is at least `target` both ways. Only these four have SIMD
    // code in libjpeg-turbo; the odd eighths are several times slower.
    static int ScaleFor(QSize source, QSize target);

private:
    QByteArrayView data_;
    QSize size_;
    bool progressive_ = false;
};
