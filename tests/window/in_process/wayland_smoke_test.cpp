// The game also starts and plays on Wayland: the window shows and a click on
// the board changes the money.
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "application.h"
#include "divisor_board.h"
#include "layout_table.h"
#include "unit1.h"

class WaylandSmokeTest : public QObject {
    Q_OBJECT

private slots:
    void showsAndPlays() {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        PrepareLook();
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TDivisorBoard* board = form.StringGrid1;
        // While nothing is dealt every pick earns its value: the 61.
        const QPoint cell = board->viewport()->mapTo(&form, board->visualRect(board->model()->index(4, 3)).center());
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, cell);
        QCOMPARE(form.Edit3->text(), QString("61"));
    }
};

QTEST_MAIN(WaylandSmokeTest)
#include "wayland_smoke_test.moc"
