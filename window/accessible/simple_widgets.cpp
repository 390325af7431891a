/*
 * Presents pictures, buttons and plain labels to assistive programs on top of Qt's own widget
 * interface. Each object casts its widget back to the type its constructor took and reads it
 * afresh when asked, keeping no copy. A purchase or a press goes through RunLater and so starts
 * only after the program's call has returned; other actions go straight through WidgetAction. The
 * label's text, count and geometry all rest on Shown, so their offsets agree.
 */
#include "simple_widgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include "picture_box.h"
#include "push_button.h"
#include "refusal.h"

namespace {

// A double-click on a picture of the shop buys its car.
const QString BuyAction = QStringLiteral("купить");

}  // namespace

TAccessiblePicture::TAccessiblePicture(TPictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

TPictureBox* TAccessiblePicture::Box() const { return static_cast<TPictureBox*>(widget()); }

QStringList TAccessiblePicture::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // The list follows the picture's present state; doAction tests HasDblClick again, as a program
    // may still ask by a name it read earlier.
    if (Box()->HasDblClick()) names.prepend(BuyAction);
    return names;
}

void TAccessiblePicture::doAction(const QString& name) {
    if (name != BuyAction || !Box()->HasDblClick()) return WidgetAction(this, name);
    // The box is also the context of the queued call: if it is destroyed first, Qt drops the call
    // and the captured pointer is not used.
    RunLater(Box(), [box = Box()] { emit box->DblClick(); });
}

QString TAccessiblePicture::localizedActionName(const QString& name) const {
    return name == BuyAction ? name : QAccessibleWidget::localizedActionName(name);
}

QString TAccessiblePicture::localizedActionDescription(const QString& name) const {
    if (name == BuyAction) return QStringLiteral("покупает машину, как двойной щелчок по картинке");
    return QAccessibleWidget::localizedActionDescription(name);
}

TAccessibleButton::TAccessibleButton(TPushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

TPushButton* TAccessibleButton::Button() const { return static_cast<TPushButton*>(widget()); }

QString TAccessibleButton::text(QAccessible::Text type) const {
    if (type == QAccessible::Name && Button()->accessibleName().isEmpty()) return Button()->text();
    return QAccessibleWidget::text(type);
}

QAccessible::State TAccessibleButton::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = Button()->isDown();
    return state;
}

QStringList TAccessibleButton::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TAccessibleButton::doAction(const QString& name) {
    if (name != pressAction()) return WidgetAction(this, name);
    RunLater(Button(), [button = Button()] { button->click(); });
}

TAccessibleLabel::TAccessibleLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QLabel* TAccessibleLabel::Label() const { return static_cast<QLabel*>(widget()); }

// characterRect measures the text as one line in the label's font, which wrapping, an image or
// markup would upset. The text is tested besides the format, since a label that detects its format
// turns rich by its content.
bool TAccessibleLabel::Fits(const QLabel* label) {
    return !label->wordWrap() && label->pixmap().isNull() && !label->movie() && label->textFormat() != Qt::RichText &&
           !Qt::mightBeRichText(label->text());
}

void* TAccessibleLabel::interface_cast(QAccessible::InterfaceType type) {
    // The text interface is a second base with an address of its own: a bare this returned as
    // void* would point at the wrong part of the object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TAccessibleLabel::doAction(const QString& name) { WidgetAction(this, name); }

QString TAccessibleLabel::text(QAccessible::Text type) const {
    if (type == QAccessible::Name && Label()->accessibleName().isEmpty()) return Shown();
    return QAccessibleWidget::text(type);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TAccessibleLabel::relations(
    QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Labelled) && Label()->buddy())
        found.append({QAccessible::queryAccessibleInterface(Label()->buddy()), QAccessible::Labelled});
    return found;
}

QString TAccessibleLabel::attributes(int, int* start, int* end) const {
    *start = 0;
    *end = characterCount();
    return {};
}

QRect TAccessibleLabel::characterRect(int offset) const {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(Label()->font());
    const Qt::LayoutDirection direction = Label()->layoutDirection();
    // visualAlignment first settles which side is meant in a right-to-left layout. Text 80 wide,
    // right-aligned in contents 200 wide, then starts 120 from their left edge.
    const QRect line =
        QStyle::alignedRect(direction, QStyle::visualAlignment(direction, Label()->alignment()),
                            QSize(metrics.horizontalAdvance(shown), metrics.height()), Label()->contentsRect());
    const QRect glyph(line.left() + metrics.horizontalAdvance(shown.left(offset)), line.top(),
                      metrics.horizontalAdvance(shown.mid(offset, 1)), line.height());
    return {Label()->mapToGlobal(glyph.topLeft()), glyph.size()};
}

// Tries the characters in turn; a point beside, above or below the text lies in no rectangle and
// gives -1.
int TAccessibleLabel::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset)
        if (characterRect(offset).contains(point)) return offset;
    return -1;
}

QString TAccessibleLabel::Shown() const {
    const QString text = Label()->text();
    if (!Label()->buddy()) return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it kept, so "&&" gives "&"; a lone "&" at
        // the very end has nothing to mark and stays.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}
