#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

// Qt 6.8 has announcements of its own (QAccessibleAnnouncementEvent), which it
// hands to AT-SPI's announcement signal and to UI Automation's notification;
// an older Qt has only the showing of a notification object.
#define DROBI_QT_ANNOUNCES (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// Tells a screen reader what an action of the player changed away from the
// focus: the fraction and the money change while the player stays on the
// board or a button, and a car appears in the garage, yet a screen reader
// reads out only changes of the focused control. Each action's changes are
// told once, when the action has ended: as an announcement of the window where
// Qt makes them, otherwise as a notification of the window that shows nothing
// on the screen.
class TAnnouncer {
public:
    explicit TAnnouncer(QWidget* window);
    ~TAnnouncer();
    TAnnouncer(const TAnnouncer&) = delete;
    TAnnouncer& operator=(const TAnnouncer&) = delete;

    // The control's new state in words; a later note of the same control
    // replaces the earlier one in its place.
    void Note(const QWidget* control, const QString& state);
    // Tells the notes, as "name state" joined by commas, and forgets them.
    void Tell();
    void Forget() { notes_.clear(); }

    // What was told last; empty before anything was.
    QString Told() const;

private:
    struct TNote {
        const QWidget* control;
        QString words;
    };

    QPointer<QWidget> window_;
    QList<TNote> notes_;
    QString told_;
#if !DROBI_QT_ANNOUNCES
    QAccessible::Id notification_ = 0;
#endif
};
