#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

// What a modal box showed before the test closed it.
struct TSeenBox {
    QString objectName;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // their texts, without the mnemonic's ampersand
};

// Waits for the next modal message or error box and closes it as the player
// would, with a click on its OK button. whileOpen runs first, with the box on
// screen, so a test can look at the window behind it. The wait ends with the
// answerer, so an answerer that saw no box leaves nothing behind.
//
// A box that opens while whileOpen runs is closed at once and counted. For a
// test that must see no box beyond the first, ArmForEvery also closes every
// later box (each one opened inside the one before, too), so that one that
// slips through fails the test instead of holding it open until its timeout.
class TBoxAnswerer {
public:
    TBoxAnswerer() {
        for (QTimer* poll : {&poll_, &pollWhileOpen_}) {
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, [this] { Poll(); });
        }
    }

    void Arm(std::function<void()> whileOpen = {}) {
        whileOpen_ = std::move(whileOpen);
        every_ = false;
        poll_.start();
    }

    void ArmForEvery(std::function<void()> whileFirstOpen = {}) {
        Arm(std::move(whileFirstOpen));
        every_ = true;
    }

    QList<TSeenBox> seen;

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || answering_.contains(box)) return;
        QStringList buttons;
        for (const QAbstractButton* button : box->buttons()) buttons << button->text().remove(u'&');
        seen.append({box->objectName(), box->windowTitle(), box->text(), box->icon(), buttons});
        if (answering_.isEmpty() && whileOpen_) {
            // Qt fires no timer inside its own timeout: another one answers
            // the boxes that open while whileOpen runs.
            answering_.append(box);
            pollWhileOpen_.start();
            std::exchange(whileOpen_, {})();
            pollWhileOpen_.stop();
            answering_.removeOne(box);
        }
        if (answering_.isEmpty() && !every_) poll_.stop();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }

    QTimer poll_, pollWhileOpen_;
    std::function<void()> whileOpen_;
    bool every_ = false;
    QList<QMessageBox*> answering_;  // whose whileOpen runs
};
