/*
 * Mirrors Qt's accessible tree as HTML elements laid over the game's screen element, and turns
 * clicks on them back into accessible actions. Qt reports accessibility events to the static
 * update handler, which finds the object through a file-level pointer and so serves one instance
 * at a time. Announcements go to the live region at once. Every event also asks for one deferred
 * pass, which walks the visible top-level windows, reuses or makes an element for each accessible
 * id, and removes those the walk did not meet.
 */
#include "web_accessibility.h"

#include <emscripten/bind.h>
#include <QApplication>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <string>

#include "drobi_facts.h"

using emscripten::val;

namespace {

// Each accessible role as the page shows it: the element, its ARIA role
// (none: the element's own), and whether it carries its name as its text
// rather than as a label. Roles not listed show as plain containers.
struct TWebRole {
    QAccessible::Role role;
    const char* tag;
    const char* aria;
    bool nameAsText;
};
constexpr TWebRole WebRoles[] = {
    {QAccessible::Window, "div", "region", false},
    {QAccessible::Dialog, "div", "alertdialog", false},
    {QAccessible::AlertMessage, "div", "alertdialog", false},
    {QAccessible::PushButton, "button", nullptr, true},
    {QAccessible::Button, "button", nullptr, true},
    {QAccessible::EditableText, "input", nullptr, false},
    {QAccessible::ComboBox, "input", "combobox", false},
    {QAccessible::StaticText, "div", nullptr, true},
    {QAccessible::Graphic, "div", "img", false},
    {QAccessible::List, "div", "listbox", false},
    {QAccessible::ListItem, "div", "option", true},
};

// Null for a role outside the table: ElementFor then makes a div without an ARIA role, and
// MirrorNode gives the name as a label.
const TWebRole* WebRoleOf(QAccessible::Role role) {
    for (const TWebRole& web : WebRoles)
        if (web.role == role) return &web;
    return nullptr;
}

TWebAccessibility* instance = nullptr;

// The page's click on a mirrored element: the element that carries an id.
void OnClick(val event) {
    // The search climbs from the clicked node to the nearest element with an id, so a click on a
    // list item acts on the item and not on its list.
    const val target = event["target"].call<val>("closest", std::string("[data-drobi-id]"));
    if (target.isNull() || target.isUndefined()) return;
    TWebAccessibility::Act(std::stoul(target["dataset"]["drobiId"].as<std::string>()));
}

// An empty value removes the attribute, so a name or description that has gone does not linger on
// a reused element.
void SetAttribute(val& element, const char* name, const QString& value) {
    if (value.isEmpty())
        element.call<void>("removeAttribute", std::string(name));
    else
        element.call<void>("setAttribute", std::string(name), value.toStdString());
}

}  // namespace

// The constructor looks the handler up on the module by this exported name, so the two strings
// must match.
EMSCRIPTEN_BINDINGS(drobi_web_accessibility) { emscripten::function("drobiAccessibleClick", &OnClick); }

TWebAccessibility::TWebAccessibility(QObject* parent) : QObject(parent) {
    const val document = val::global("document");
    overlay_ = document.call<val>("createElement", std::string("div"));
    overlay_.set("id", std::string("drobi-accessible"));
    // Over the window, letting the mouse through to it, and unseen: only a
    // screen reader finds it.
    overlay_["style"].set("cssText", std::string("position:absolute;left:0;top:0;width:100%;height:100%;"
                                                 "pointer-events:none;opacity:0;overflow:hidden"));
    liveRegion_ = document.call<val>("createElement", std::string("div"));
    liveRegion_.call<void>("setAttribute", std::string("role"), std::string("status"));
    liveRegion_.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
    overlay_.call<void>("appendChild", liveRegion_);
    overlay_.call<void>("addEventListener", std::string("click"), val::module_property("drobiAccessibleClick"));
    const val screen = document.call<val>("getElementById", std::string(WebScreenId));
    // Without the screen element the overlay stays detached: the passes still run, but nothing
    // appears in the page.
    if (!screen.isNull()) screen.call<void>("appendChild", overlay_);

    // Set before the handler is installed, since Update drops events while the pointer is null.
    // The pass asked for at the end picks up controls that already exist.
    instance = this;
    previous_ = QAccessible::installUpdateHandler(&TWebAccessibility::Update);
    QAccessible::setActive(true);
    MirrorSoon();
}

TWebAccessibility::~TWebAccessibility() {
    // The earlier handler returns before the pointer is cleared and the overlay goes. A pass still
    // pending is dropped with this object, which is its timer's context.
    QAccessible::installUpdateHandler(previous_);
    instance = nullptr;
    overlay_.call<void>("remove");
}

// The id comes from the page and may name a control that has gone since the last pass, so a
// missing or invalid interface, or one without actions, ends the call without effect.
void TWebAccessibility::Act(unsigned id) {
    QAccessibleInterface* node = QAccessible::accessibleInterface(id);
    if (!node || !node->isValid()) return;
    QAccessibleActionInterface* actions = node->actionInterface();
    if (!actions) return;
    const QStringList names = actions->actionNames();
    // The control's own action, which refuses what a player could not do.
    if (!names.isEmpty()) actions->doAction(names.first());
}

void TWebAccessibility::Update(QAccessibleEvent* event) {
    if (!instance) return;
    if (event->type() == QAccessible::Announcement) {
        // A new node each time, so that the same words are said again.
        val said = val::global("document").call<val>("createElement", std::string("div"));
        said.set("textContent", static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString());
        instance->liveRegion_.call<void>("replaceChildren", said);
    }
    instance->MirrorSoon();
}

void TWebAccessibility::MirrorSoon() {
    // Many events come at once, some while a control is being built: the
    // page is brought up to date once they are over.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the pass, so an event raised during it schedules another pass. Ten events
        // before the timer fires still give one pass.
        pending_ = false;
        MirrorWindows();
    });
}

void TWebAccessibility::MirrorWindows() {
    QSet<QAccessible::Id> seen;
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    int index = 1;  // after the live region
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window))
            MirrorNode(node, overlay_, index++, origin, seen);
    }
    // An id the walk did not meet belongs to a control that is hidden or gone. Erasing returns the
    // next entry, so only the branch that keeps an entry steps forward.
    for (auto mirror = mirrors_.begin(); mirror != mirrors_.end();) {
        if (seen.contains(mirror.key())) {
            ++mirror;
            continue;
        }
        mirror->element.call<void>("remove");
        mirror = mirrors_.erase(mirror);
    }
}

val TWebAccessibility::ElementFor(QAccessibleInterface* node, QAccessible::Id id) {
    const QAccessible::Role role = node->role();
    auto mirror = mirrors_.find(id);
    if (mirror != mirrors_.end() && mirror->role == role) return mirror->element;
    // A new role may need another tag, so the old element is removed and the insert below replaces
    // its entry. Child elements leave with it, and the walk moves them into the new one.
    if (mirror != mirrors_.end()) mirror->element.call<void>("remove");
    const TWebRole* web = WebRoleOf(role);
    val element = val::global("document").call<val>("createElement", std::string(web ? web->tag : "div"));
    if (web && web->aria) element.call<void>("setAttribute", std::string("role"), std::string(web->aria));
    element["dataset"].set("drobiId", std::to_string(id));
    mirrors_.insert(id, {element, role});
    return element;
}

void TWebAccessibility::MirrorNode(QAccessibleInterface* node, const val& parent, int index, QPoint origin,
                                   QSet<QAccessible::Id>& seen) {
    // An invisible node returns before its id is noted, so its element and those of its whole
    // subtree are removed at the end of the pass.
    if (!node->isValid() || node->state().invisible) return;
    const QAccessible::Id id = QAccessible::uniqueId(node);
    seen.insert(id);
    val element = ElementFor(node, id);
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name);
    const QString value = node->text(QAccessible::Value);
    const TWebRole* web = WebRoleOf(role);
    const bool nameAsText = web && web->nameAsText;
    SetAttribute(element, "aria-label", nameAsText ? QString() : name);
    SetAttribute(element, "aria-description", node->text(QAccessible::Description));
    if (nameAsText) {
        // Written only when it differs, so a pass without changes leaves the text node in place.
        if (element["textContent"].as<std::string>() != name.toStdString())
            element.set("textContent", name.toStdString());
    } else if (element["tagName"].as<std::string>() == "INPUT") {
        element.set("readOnly", node->state().readOnly || role == QAccessible::ComboBox);
        element.set("value", value.toStdString());
    }
    if (role == QAccessible::ListItem)
        element.call<void>("setAttribute", std::string("aria-selected"),
                           std::string(node->state().selected ? "true" : "false"));
    // Over the control it stands for, placed within its parent's element.
    const QRect place = node->rect().translated(-origin);
    // The origin is the parent's corner on the screen: a control at (130, 90) in a window at (100,
    // 50) gets left 30 and top 40.
    element["style"].set("cssText", "position:absolute;margin:0;padding:0;border:0;left:" + std::to_string(place.x()) +
                                        "px;top:" + std::to_string(place.y()) +
                                        "px;width:" + std::to_string(place.width()) +
                                        "px;height:" + std::to_string(place.height()) + "px");
    // In tree order among its parent's elements.
    const val children = parent["children"];
    // Past the last child this is null, and insertBefore with null appends: with three elements,
    // index 3 adds a fourth. An element already in its place is not moved.
    const val there = index < children["length"].as<int>() ? children[index] : val::null();
    if (!there.strictlyEquals(element)) parent.call<void>("insertBefore", element, there);
    int childIndex = 0;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // Skipped children use up no index, which keeps it in step with the page's elements: if
        // the second of three is hidden, the third gets index 1.
        if (!child || !child->isValid() || child->state().invisible) continue;
        // A combo box's field is the combo box itself to a reader.
        if (role == QAccessible::ComboBox && child->role() == QAccessible::EditableText) continue;
        MirrorNode(child, element, childIndex++, node->rect().topLeft(), seen);
    }
}
