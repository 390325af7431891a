// The title of the message and error boxes, made from the executable's name.
#include <QTest>

#include "error_box.h"

// Runs ApplicationTitle over made-up paths, one data row at a time: the title is the file name up
// to its first dot, with the first letter kept as it is and the rest put in lower case.
class BoxTitleTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data() {
        // clang-format off
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/Drobi" << "Drobi";
        QTest::newRow("upper case after the first") << "/opt/DROBI" << "Drobi";
        QTest::newRow("cut at the first dot") << "/x/Game.v2.exe" << "Game";
        QTest::newRow("lower first stays") << "drobi.bin" << "drobi";
        QTest::newRow("cyrillic") << "/x/ДРОБИ" << "Дроби";
        QTest::newRow("dot first") << "/x/.hidden" << "";
        // clang-format on
    }

    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }
};

// The function gets its path as an argument, so no window system is needed.
QTEST_GUILESS_MAIN(BoxTitleTest)
#include "box_title_test.moc"
