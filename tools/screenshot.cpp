// Makes the README's pictures of the window: as it opens, and a game under
// way, played with real clicks. Usage: screenshot START.png PLAYING.png
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "application.h"
#include "divisor_board.h"
#include "fixed_draws.h"
#include "picture_box.h"
#include "push_button.h"
#include "unit1.h"

namespace {

void Click(TForm1& form, QWidget* widget, QPoint at = {}) {
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&form, at));
}

QPoint Cell(TForm1& form, int col, int row) {
    return form.StringGrid1->viewport()->mapTo(
        form.StringGrid1, form.StringGrid1->visualRect(form.StringGrid1->model()->index(row, col)).center());
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    if (argc != 3) return 2;
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    QTest::qWait(300);
    form.grab().save(QString::fromLocal8Bit(argv[1]));

    // While nothing is dealt every pick earns: 61 and 47 buy the Zaporozhets.
    Click(form, form.StringGrid1, Cell(form, 3, 4));
    Click(form, form.StringGrid1, Cell(form, 2, 4));
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, form.Image6->geometry().center());
    // 12 over 18, reduced by 2.
    SeedForDraws({{10, 1}, {10, 2}, {9, 4}});
    Click(form, form.Button1);
    Click(form, form.StringGrid1, Cell(form, 0, 0));
    QTest::qWait(300);
    form.grab().save(QString::fromLocal8Bit(argv[2]));
    return 0;
}
