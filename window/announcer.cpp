#include "announcer.h"

#include <QWidget>

#include "accessible/notification.h"

TAnnouncer::TAnnouncer(QWidget* window) : window_(window) {}

TAnnouncer::~TAnnouncer() {
    if (notification_) QAccessible::deleteAccessibleInterface(notification_);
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

QString TAnnouncer::Told() const {
    auto* notification = notification_ ? QAccessible::accessibleInterface(notification_) : nullptr;
    return notification ? notification->text(QAccessible::Name) : QString();
}

void TAnnouncer::Tell() {
    QStringList words;
    for (const TNote& note : std::as_const(notes_)) words.append(note.words);
    notes_.clear();
    if (words.isEmpty() || !window_) return;
    if (!notification_) notification_ = QAccessible::registerAccessibleInterface(new TAccessibleNotification(window_));
    auto* notification = static_cast<TAccessibleNotification*>(QAccessible::accessibleInterface(notification_));
    notification->SetText(words.join(QStringLiteral(", ")));
    // A screen reader speaks a notification as it shows.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
