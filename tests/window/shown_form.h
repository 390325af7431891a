#pragma once

#include <QObject>
#include <QTest>
#include <memory>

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
    std::unique_ptr<TForm1> form;
};
