#include "announcer.h"

#include <QWidget>

#if !DROBI_QT_ANNOUNCES
#include "accessible/notification.h"
#endif

TAnnouncer::TAnnouncer(QWidget* window) : window_(window) {}

TAnnouncer::~TAnnouncer() {
#if !DROBI_QT_ANNOUNCES
    if (notification_) QAccessible::deleteAccessibleInterface(notification_);
#endif
}

void TAnnouncer::Note(const QWidget* control, const QString& state) {
    const QString words = control->accessibleName() + u' ' + state;
    for (TNote& note : notes_)
        if (note.control == control) {
            note.words = words;
            return;
        }
    notes_.append({control, words});
}

QString TAnnouncer::Told() const { return told_; }

void TAnnouncer::Tell() {
    QStringList words;
    for (const TNote& note : std::as_const(notes_)) words.append(note.words);
    notes_.clear();
    if (words.isEmpty() || !window_) return;
    told_ = words.join(QStringLiteral(", "));
#if DROBI_QT_ANNOUNCES
    QAccessibleAnnouncementEvent announcement(window_, told_);
    QAccessible::updateAccessibility(&announcement);
#else
    if (!notification_) notification_ = QAccessible::registerAccessibleInterface(new TAccessibleNotification(window_));
    auto* notification = static_cast<TAccessibleNotification*>(QAccessible::accessibleInterface(notification_));
    notification->SetText(told_);
    // A screen reader speaks a notification as it shows, with the name it
    // knows: one it read before (Orca 48 keeps it) is only read afresh once it
    // hears that the name changed.
    QAccessibleEvent renamed(notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}
