// On a screen of twice the density the window scales as a whole and the
// photographs are decoded at the screen's own pixels, not blown up.
#include <QLabel>
#include <QTest>

#include "application.h"
#include "divisor_board.h"
#include "jpeg_picture.h"
#include "layout_table.h"
#include "picture_box.h"
#include "unit1.h"

namespace {

// How much the picture changes from one pixel to the next: fine detail.
double Detail(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x)
            sum += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y)));
    return sum / (image.width() * image.height());
}

}  // namespace

class DenseScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareLook(); }

    void scalesAsAWhole() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.devicePixelRatioF(), 2.0);
        // Places stay in the layout's pixels; the screen doubles them.
        QCOMPARE(form.size(), QSize(1184, 513));
        QCOMPARE(form.StringGrid1->geometry(), QRect(281, 64, 158, 158));
        QCOMPARE(form.windowHandle()->size() * form.devicePixelRatioF(), QSize(2368, 1026));
        // Text is drawn at the screen's pixels: the font asks for twice the pixels.
        const QImage label = form.Label4->grab().toImage();
        QCOMPARE(label.size(), form.Label4->size() * 2);
    }

    void picturesDecodeAtScreenPixels_data() {
        // clang-format off
        QTest::addColumn<QString>("box");
        QTest::newRow("Bugatti") << "Image1";
        QTest::newRow("Zhiguli") << "Image5";
        QTest::newRow("Zaporozhets") << "Image6";
        // clang-format on
    }

    void picturesDecodeAtScreenPixels() {
        QFETCH(QString, box);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* picture = form.findChild<TPictureBox*>(box);
        QTRY_COMPARE(picture->DecodedSize(), picture->size() * 2);

        // The backing pixels carry more detail than a decode at ratio 1 blown up.
        const QImage backing = picture->grab().toImage();
        QCOMPARE(backing.size(), picture->size() * 2);
        const QImage blownUp = picture->Picture()
                                   ->Decode(picture->size())
                                   .scaled(backing.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(Detail(backing) > 1.15 * Detail(blownUp),
                 qPrintable(QString("%1 vs %2").arg(Detail(backing)).arg(Detail(blownUp))));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    DenseScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dense_screen_test.moc"
