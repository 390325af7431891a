#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// What a modal box showed before the test closed it.
struct TSeenBox {
    QString objectName;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Waits for the next modal message or error box and closes it as the player
// would, with a click on its OK button. whileOpen runs first, with the box on
// screen, so a test can look at the window behind it. The wait ends with the
// answerer, so an answerer that saw no box leaves nothing behind.
class TBoxAnswerer {
public:
    TBoxAnswerer() {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    }

    void Arm(std::function<void()> whileOpen = {}) {
        whileOpen_ = std::move(whileOpen);
        poll_.start();
    }

    QList<TSeenBox> seen;

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll_.stop();
        seen.append(
            {box->objectName(), box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())});
        if (whileOpen_) whileOpen_();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }

    QTimer poll_;
    std::function<void()> whileOpen_;
};
