#pragma once

#include <QObject>
#include <QTest>
#include <memory>

#include "application.h"
#include "layout_table.h"
#include "unit1.h"

// A test of the window as the player first meets it: each test function gets
// a new one, built, shown and active. Xvfb has no window manager, so the
// test asks for the activation itself.
class TShownFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareLook(); }

    void init() {
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { form.reset(); }

protected:
    // The displays as the rules would have written them, so that a test starts
    // from the fraction and money it needs.
    void Deal(const QString& numerator, const QString& denominator, const QString& money) {
        form->Edit1->setText(numerator);
        form->Edit2->setText(denominator);
        form->Edit3->setText(money);
    }
    QString Fraction() const { return form->Edit1->text() + "/" + form->Edit2->text(); }
    QString Money() const { return form->Edit3->text(); }

    std::unique_ptr<TForm1> form;
};
