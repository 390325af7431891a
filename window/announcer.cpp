#include "announcer.h"

#include <QWidget>
#include <QWindow>

namespace {

// The notification a screen reader speaks when it shows: its name is what was
// told last. It has no place on the screen and is none of the window's
// controls, so it is not among the window's children.
class TAccessibleNotification : public QAccessibleInterface {
public:
    explicit TAccessibleNotification(QWidget* window) : window_(window) {}

    void SetText(const QString& text) { text_ = text; }

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override { return type == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !window_ || !window_->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    QPointer<QWidget> window_;
    QString text_;
};

}  // namespace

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
