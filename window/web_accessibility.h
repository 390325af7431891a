#pragma once

#include <emscripten/val.h>
#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>

class QWidget;

// What a screen reader in the browser reads of the game: its accessible
// tree, the same one AT-SPI and UI Automation read on the desktop, mirrored
// in the page as HTML elements with their ARIA roles, names, descriptions and
// values, over the controls they stand for, and its announcements in a live
// region. The page's elements act through the controls' own accessible
// actions. Qt's own layer for the web is off until a hidden button is
// pressed, and then loses the displays' names and values: so the game keeps
// its own, on from the start.
class TWebAccessibility : public QObject {
public:
    explicit TWebAccessibility(QObject* parent);
    ~TWebAccessibility() override;

    // Runs a control's first accessible action, asked for by the page.
    static void Act(unsigned id);

private:
    struct TMirror {
        emscripten::val element;
        QAccessible::Role role;
    };

    static void Update(QAccessibleEvent* event);
    void MirrorSoon();
    void MirrorWindows();
    void MirrorNode(QAccessibleInterface* node, const emscripten::val& parent, int index, QPoint origin,
                    QSet<QAccessible::Id>& seen);
    emscripten::val ElementFor(QAccessibleInterface* node, QAccessible::Id id);

    emscripten::val overlay_;
    emscripten::val liveRegion_;
    QHash<QAccessible::Id, TMirror> mirrors_;
    bool pending_ = false;
    QAccessible::UpdateHandler previous_ = nullptr;
};
