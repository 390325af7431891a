/*
 * Drives a 5 by 5 board with mouse, wheel and keys and checks which cells it reports through
 * SelectCell, which cell is current, how many are selected and where the focus ends; further tests
 * check its size and its painting. Each test gets a fresh window from init, with an editor before
 * the board and a button after it as places for the focus. Start brings the board to the row's
 * first cell and forgets the firings of getting there, so it has to run before the input under
 * test. A spy records the signal's arguments while a second slot notes the current cell at that
 * moment, and the two lists must agree.
 */
#include "divisor_board.h"

#include <memory>

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// One mouse event of a sequence; a negative cell means the board's frame.
struct TMouseStep {
    QTest::MouseAction Action;
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Modifiers;
    // Holds the column as x and the row as y, as the cells do throughout these tests.
    QPoint Cell;
};

TMouseStep Press(QPoint cell, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QTest::MousePress, button, modifiers, cell};
}
TMouseStep Release(QPoint cell, Qt::MouseButton button = Qt::LeftButton) {
    return {QTest::MouseRelease, button, Qt::NoModifier, cell};
}
TMouseStep DoubleClick(QPoint cell) {
    return {QTest::MouseDClick, Qt::LeftButton, Qt::NoModifier, cell};
}
// A move names no button of its own; a drag is a row of moves between a Press and its Release.
TMouseStep Move(QPoint cell) {
    return {QTest::MouseMove, Qt::NoButton, Qt::NoModifier, cell};
}

// No cell has negative indexes, so the value cannot be mistaken for one; Send turns it into a
// point on the board's border.
const QPoint Frame(-1, -1);

}  // namespace

// Lets a list of steps be stored in a column of the test table and fetched again.
Q_DECLARE_METATYPE(TMouseStep)

class TDivisorBoardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mouse_data();
    void mouse();
    void wheel_data();
    void wheel();
    void keys_data();
    void keys();

    void quietStart();
    void fitsInItsBox();
    void selectedCellColour_data();
    void selectedCellColour();
    void textPlacement_data();
    void textPlacement();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FocusTarget(const QString& name) const;
    QPoint CellCentre(QPoint cell) const;
    void Send(const TMouseStep& step);
    void Start(QPoint cell, const QString& focus);
    QList<QPoint> Fired() const;
    QPoint Current() const;

    // Owns the three controls below through Qt's parent link, so those plain pointers are valid
    // only between init and cleanup.
    std::unique_ptr<QWidget> Window;
    QLineEdit* Editor = nullptr;
    TDivisorBoard* Board = nullptr;
    QPushButton* Button = nullptr;
    std::unique_ptr<QSignalSpy> Spy;
    // The board's current cell seen by the slot at each firing.
    QList<QPoint> CurrentAtFiring;
    // Set only after Start has run: an editor that already held on to its focus would undo the way
    // to the start cell.
    bool EditorKeepsFocus = false;
};

// Qt Test calls this before each test function and again for each row of its data, so no cell,
// focus or firing carries over.
void TDivisorBoardTest::init() {
    Window = std::make_unique<QWidget>();
    Window->resize(300, 260);
    Editor = new QLineEdit(Window.get());
    Editor->setGeometry(10, 10, 100, 24);
    Board = new TDivisorBoard(Window.get());
    // Five cells of 30 pixels and the 4 lines between them make 154, and a border of 2 on both
    // sides makes 158.
    Board->setGeometry(10, 40, 158, 158);
    QFont font = Board->font();
    // Sized in pixels, not points, so the text does not grow with the screen's resolution.
    font.setPixelSize(21);
    font.setBold(true);
    Board->setFont(font);
    Button = new QPushButton("OK", Window.get());
    Button->setGeometry(10, 210, 80, 30);
    Editor->installEventFilter(this);
    EditorKeepsFocus = false;

    Spy = std::make_unique<QSignalSpy>(Board, &TDivisorBoard::SelectCell);
    CurrentAtFiring.clear();
    // Reads the current cell while the signal is being sent. A board that fired first and moved
    // afterwards would give the old cell here and fail the comparison with the spy's list.
    connect(Board, &TDivisorBoard::SelectCell, this,
            [this](int, int) { CurrentAtFiring.append(Current()); });

    Window->show();
    Window->activateWindow();
    // Focus and key input depend on the window being active, so no test may start before it is.
    QVERIFY(QTest::qWaitForWindowActive(Window.get()));
}

// The spy goes first, so it does not outlive the board it watches; the window then deletes its
// controls.
void TDivisorBoardTest::cleanup() {
    Spy.reset();
    Window.reset();
}

// An editor that wins its focus back, as a validating control would.
bool TDivisorBoardTest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Editor && event->type() == QEvent::FocusOut && EditorKeepsFocus)
        Editor->setFocus();
    // Returning false lets the event go on to the editor; the filter only adds the grab for the
    // focus.
    return false;
}

// Any name other than "editor" and "button" stands for the board.
QWidget* TDivisorBoardTest::FocusTarget(const QString& name) const {
    if (name == "editor")
        return Editor;
    if (name == "button")
        return Button;
    return Board;
}

QPoint TDivisorBoardTest::CellCentre(QPoint cell) const {
    // The model takes the row first, so y comes before x. The point is in the viewport's
    // coordinates, which is why Send gives cell events to the viewport and not to the board.
    return Board->visualRect(Board->model()->index(cell.y(), cell.x())).center();
}

void TDivisorBoardTest::Send(const TMouseStep& step) {
    // Point (1, 1) of the board itself lies on its 2-pixel border, outside the viewport that holds
    // the cells.
    if (step.Cell == Frame)
        QTest::mouseEvent(step.Action, Board, step.Button, step.Modifiers, QPoint(1, 1));
    else
        QTest::mouseEvent(step.Action, Board->viewport(), step.Button, step.Modifiers,
                          CellCentre(step.Cell));
}

// Reaches the start cell the way the player would, then forgets that firing.
void TDivisorBoardTest::Start(QPoint cell, const QString& focus) {
    // Cell (0, 0) is current in a new board already, so it needs no click.
    if (cell != QPoint(0, 0)) {
        Send(Press(cell));
        Send(Release(cell));
        QCOMPARE(Current(), cell);
    }
    // Comes after the click, which moves the focus to the board.
    FocusTarget(focus)->setFocus();
    QCOMPARE(Window->focusWidget(), FocusTarget(focus));
    // Cleared last, so that only what the test itself does is counted.
    Spy->clear();
    CurrentAtFiring.clear();
}

QList<QPoint> TDivisorBoardTest::Fired() const {
    QList<QPoint> cells;
    for (const QList<QVariant>& args : *Spy)
        cells.append(QPoint(args.at(0).toInt(), args.at(1).toInt()));
    return cells;
}

QPoint TDivisorBoardTest::Current() const {
    return {Board->currentColumn(), Board->currentRow()};
}

void TDivisorBoardTest::mouse_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("editorKeepsFocus");
    QTest::addColumn<QList<TMouseStep>>("steps");
    QTest::addColumn<QList<QPoint>>("fired");
    QTest::addColumn<QPoint>("current");
    // The number of selected cells, which tells a widened range from a plain move.
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("focusAfter");

    const QPoint a(1, 1), b(3, 2);
    QTest::newRow("mouse: left press on a cell")
        << a << "board" << false << QList{Press(b), Release(b)} << QList{b} << b << 1 << "board";
    QTest::newRow("mouse: left press on the current cell")
        << a << "board" << false << QList{Press(a), Release(a)} << QList{a} << a << 1 << "board";
    // A press on the current cell counts as a choice too, so two clicks fire twice although the
    // current cell never changes.
    QTest::newRow("mouse: two clicks on the current cell")
        << a << "board" << false << QList{Press(a), Release(a), Press(a), Release(a)}
        << QList{a, a} << a << 1 << "board";
    // Ctrl must not add the cell to the selection or take it away: one cell is selected
    // afterwards, as with a plain press.
    QTest::newRow("mouse: ctrl+left press")
        << a << "board" << false << QList{Press(b, Qt::LeftButton, Qt::ControlModifier), Release(b)}
        << QList{b} << b << 1 << "board";
    QTest::newRow("mouse: alt+left press")
        << a << "board" << false << QList{Press(b, Qt::LeftButton, Qt::AltModifier), Release(b)}
        << QList{b} << b << 1 << "board";
    // From (1, 1) to (3, 2) the range covers 3 columns and 2 rows, hence 6 cells; the current cell
    // stays and nothing fires.
    QTest::newRow("mouse: shift+left press widens the range only")
        << a << "board" << false << QList{Press(b, Qt::LeftButton, Qt::ShiftModifier), Release(b)}
        << QList<QPoint>{} << a << 6 << "board";
    QTest::newRow("mouse: right press")
        << a << "board" << false << QList{Press(b, Qt::RightButton), Release(b, Qt::RightButton)}
        << QList<QPoint>{} << a << 1 << "board";
    QTest::newRow("mouse: middle press")
        << a << "board" << false << QList{Press(b, Qt::MiddleButton), Release(b, Qt::MiddleButton)}
        << QList<QPoint>{} << a << 1 << "board";
    // The second press of a double-click arrives as an event of its own kind and must not fire
    // again: two presses, one firing.
    QTest::newRow("mouse: double-click")
        << a << "board" << false << QList{Press(b), Release(b), DoubleClick(b), Release(b)}
        << QList{b} << b << 1 << "board";
    // The press fires for its cell; the moves then widen the range to the same 6 cells without a
    // firing and without moving the current cell.
    QTest::newRow("mouse: drag over further cells")
        << QPoint(0, 0) << "board" << false
        << QList{Press(a), Move(QPoint(2, 1)), Move(b), Release(b)}
        << QList{a} << a << 6 << "board";
    QTest::newRow("mouse: press on the frame")
        << a << "board" << false << QList{Press(Frame), Release(Frame)}
        << QList<QPoint>{} << a << 1 << "board";
    QTest::newRow("mouse: left press takes the focus")
        << a << "editor" << false << QList{Press(b), Release(b)} << QList{b} << b << 1 << "board";
    // A press that fails to win the focus must do nothing: no firing, and the current cell and the
    // selection stay.
    QTest::newRow("mouse: left press while another control keeps the focus")
        << a << "editor" << true << QList{Press(b), Release(b)}
        << QList<QPoint>{} << a << 1 << "editor";
}

void TDivisorBoardTest::mouse() {
    QFETCH(QPoint, start);
    QFETCH(QString, focus);
    QFETCH(bool, editorKeepsFocus);
    QFETCH(QList<TMouseStep>, steps);
    QFETCH(QList<QPoint>, fired);
    QFETCH(QPoint, current);
    QFETCH(int, selected);
    QFETCH(QString, focusAfter);

    Start(start, focus);
    // Switched on only now, because Start has to move the focus freely.
    EditorKeepsFocus = editorKeepsFocus;
    for (const TMouseStep& step : steps)
        Send(step);

    QCOMPARE(Fired(), fired);
    // The current cell must have been the reported one at each firing, not just at the end.
    QCOMPARE(CurrentAtFiring, fired);
    QCOMPARE(Current(), current);
    QCOMPARE(Board->selectionModel()->selectedIndexes().size(), selected);
    QCOMPARE(Window->focusWidget(), FocusTarget(focusAfter));
}

void TDivisorBoardTest::wheel_data() {
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<QPoint>>("fired");
    QTest::addColumn<int>("row");

    QTest::newRow("wheel: notch down") << 1 << "board" << QList{-120} << QList{QPoint(2, 2)} << 2;
    QTest::newRow("wheel: notch up") << 1 << "board" << QList{120} << QList{QPoint(2, 0)} << 0;
    // One turn of two notches passes two rows, and each row passed fires, not only the last.
    QTest::newRow("wheel: two notches in one turn")
        << 1 << "board" << QList{-240} << QList{QPoint(2, 2), QPoint(2, 3)} << 3;
    // At the edge the current cell cannot move, so nothing fires; the same holds for the first row
    // below.
    QTest::newRow("wheel: down on the last row") << 4 << "board" << QList{-120} << QList<QPoint>{} << 4;
    QTest::newRow("wheel: up on the first row") << 0 << "board" << QList{120} << QList<QPoint>{} << 0;
    QTest::newRow("wheel: half a notch") << 1 << "board" << QList{-60} << QList<QPoint>{} << 1;
    // A notch is 120, so the first -60 moves nothing and must be kept until the second completes
    // it.
    QTest::newRow("wheel: two half notches") << 1 << "board" << QList{-60, -60} << QList{QPoint(2, 2)} << 2;
    // Four turns of -90 make -360, which is three notches. Dropping what is left after each turn
    // would give none, as no single turn reaches 120.
    QTest::newRow("wheel: remainders add up")
        << 0 << "board" << QList{-90, -90, -90, -90}
        << QList{QPoint(2, 1), QPoint(2, 2), QPoint(2, 3)} << 3;
    // Two whole notches are sent without effect: the wheel neither moves the cell nor takes the
    // focus from the editor.
    QTest::newRow("wheel: without the focus") << 1 << "editor" << QList{-120, -120} << QList<QPoint>{} << 1;
}

void TDivisorBoardTest::wheel() {
    QFETCH(int, startRow);
    QFETCH(QString, focus);
    QFETCH(QList<int>, deltas);
    QFETCH(QList<QPoint>, fired);
    QFETCH(int, row);

    Start(QPoint(2, startRow), focus);
    // The pointer stays on the start cell for all the turns while the current cell moves away from
    // under it.
    const QPoint at = CellCentre(QPoint(2, startRow));
    for (int delta : deltas) {
        // Spontaneous, as from the window system, so Qt's wheel focus rules apply.
        QWheelEvent event(at, Board->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(Board->viewport(), &event);
    }

    QCOMPARE(Fired(), fired);
    QCOMPARE(CurrentAtFiring, fired);
    QCOMPARE(Current(), QPoint(2, row));
    // The wheel is to move the current cell, never to scroll the board.
    QCOMPARE(Board->verticalScrollBar()->value(), 0);
    QCOMPARE(Window->focusWidget(), FocusTarget(focus));
}

void TDivisorBoardTest::keys_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<bool>("fires");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("focusAfter");

    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                                shift = Qt::ShiftModifier;
    // The defaults suit a key that leaves one cell selected and the focus on the board, so only
    // the rows that differ name these values.
    auto row = [&](const char* name, QPoint start, int key, Qt::KeyboardModifiers modifiers,
                   QPoint current, bool fires, int selected = 1, const char* focus = "board") {
        QTest::newRow(name) << start << key << modifiers << current << fires << selected << QString(focus);
    };
    row("key: right", {1, 1}, Qt::Key_Right, none, {2, 1}, true);
    row("key: left", {1, 1}, Qt::Key_Left, none, {0, 1}, true);
    row("key: up", {1, 1}, Qt::Key_Up, none, {1, 0}, true);
    row("key: down", {1, 1}, Qt::Key_Down, none, {1, 2}, true);
    row("key: home", {3, 2}, Qt::Key_Home, none, {0, 2}, true);
    row("key: end", {1, 2}, Qt::Key_End, none, {4, 2}, true);
    // The whole board is one page, so the key goes from row 3 straight to row 0 and keeps the
    // column.
    row("key: page up", {2, 3}, Qt::Key_PageUp, none, {2, 0}, true);
    row("key: page down", {2, 1}, Qt::Key_PageDown, none, {2, 4}, true);
    row("key: ctrl+home", {3, 2}, Qt::Key_Home, ctrl, {0, 0}, true);
    row("key: ctrl+end", {1, 2}, Qt::Key_End, ctrl, {4, 4}, true);
    row("key: ctrl+page up", {2, 3}, Qt::Key_PageUp, ctrl, {2, 0}, true);
    row("key: ctrl+page down", {2, 1}, Qt::Key_PageDown, ctrl, {2, 4}, true);
    row("key: ctrl+left", {3, 2}, Qt::Key_Left, ctrl, {0, 2}, true);
    row("key: ctrl+right", {1, 2}, Qt::Key_Right, ctrl, {4, 2}, true);
    // Unlike ctrl with left and right, which go to the ends of the row, ctrl with up and down
    // leaves the current cell alone.
    row("key: ctrl+up", {2, 2}, Qt::Key_Up, ctrl, {2, 2}, false);
    row("key: ctrl+down", {2, 2}, Qt::Key_Down, ctrl, {2, 2}, false);
    row("key: right on last column", {4, 2}, Qt::Key_Right, none, {4, 2}, false);
    row("key: left on column 0", {0, 2}, Qt::Key_Left, none, {0, 2}, false);
    row("key: up on row 0", {2, 0}, Qt::Key_Up, none, {2, 0}, false);
    row("key: down on last row", {2, 4}, Qt::Key_Down, none, {2, 4}, false);
    row("key: home on column 0", {0, 3}, Qt::Key_Home, none, {0, 3}, false);
    // Shift with a key fires, unlike shift with a press: here the current cell itself moves to the
    // range's new end.
    row("key: shift+right", {1, 1}, Qt::Key_Right, shift, {2, 1}, true, 2);
    // From (1, 1) to (4, 4) the range is 4 by 4, hence 16 cells, and the whole jump fires once.
    row("key: ctrl+shift+end", {1, 1}, Qt::Key_End, ctrl | shift, {4, 4}, true, 16);
    // The controls follow each other in the order init creates them, so tab leads to the button
    // and shift+tab to the editor.
    row("key: tab", {1, 1}, Qt::Key_Tab, none, {1, 1}, false, 1, "button");
    row("key: shift+tab", {1, 1}, Qt::Key_Tab, shift, {1, 1}, false, 1, "editor");
    // The cell with "3" must not become current: typing a number is no way to choose it.
    row("key: digit of another cell", {2, 2}, Qt::Key_3, none, {2, 2}, false);
    row("key: letter", {2, 2}, Qt::Key_A, none, {2, 2}, false);
    row("key: enter", {2, 2}, Qt::Key_Return, none, {2, 2}, false);
    row("key: space", {2, 2}, Qt::Key_Space, none, {2, 2}, false);
}

void TDivisorBoardTest::keys() {
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, current);
    QFETCH(bool, fires);
    QFETCH(int, selected);
    QFETCH(QString, focusAfter);

    // Cell (1, 0) holds "3", a target for a typed-digit search.
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            Board->SetCellText(col, row, QString::number(row * BoardSize + col + 2));
    Start(start, "board");
    // Sent to the window, which passes it to the control with the focus, so tab also gets its
    // usual handling.
    QTest::keyClick(Window->windowHandle(), Qt::Key(key), modifiers);

    // A key fires once at most, and then for the cell it ends on.
    QCOMPARE(Fired(), fires ? QList{current} : QList<QPoint>{});
    QCOMPARE(CurrentAtFiring, Fired());
    QCOMPARE(Current(), current);
    QCOMPARE(Board->selectionModel()->selectedIndexes().size(), selected);
    QCOMPARE(Window->focusWidget(), FocusTarget(focusAfter));
}

// Uses a board of its own, because the one from init has been shown before a test could listen to
// it.
void TDivisorBoardTest::quietStart() {
    QWidget window;
    TDivisorBoard board(&window);
    // Attached before the board is sized, filled, shown and focused, so a firing in any of these
    // steps is counted.
    QSignalSpy spy(&board, &TDivisorBoard::SelectCell);
    board.setGeometry(0, 0, 158, 158);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            board.SetCellText(col, row, QString::number(col * row));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    board.setFocus();

    QCOMPARE(spy.size(), 0);
    QCOMPARE(board.currentIndex(), board.model()->index(0, 0));
    // The current cell must be selected from the start as well, and no other cell with it.
    QCOMPARE(board.selectionModel()->selectedIndexes(), QModelIndexList{board.model()->index(0, 0)});
    QCOMPARE(board.CellText(3, 2), "6");
}

void TDivisorBoardTest::fitsInItsBox() {
    QCOMPARE(Board->viewport()->size(), QSize(154, 154));
    QCOMPARE(Board->visualRect(Board->model()->index(0, 1)), QRect(31, 0, 30, 30));
    // A cell and its line take 31 pixels, so the fifth starts at 4 * 31 = 124 and ends at 154,
    // exactly the viewport's edge.
    QCOMPARE(Board->visualRect(Board->model()->index(4, 4)), QRect(124, 124, 30, 30));
    QVERIFY(!Board->horizontalScrollBar()->isVisible());
    QVERIFY(!Board->verticalScrollBar()->isVisible());
    // A hidden bar could still have a range to scroll through; a maximum of 0 rules that out.
    QCOMPARE(Board->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(Board->verticalScrollBar()->maximum(), 0);

    // Walking to the far corner must not scroll the first cells away.
    Start({0, 0}, "board");
    QTest::keyClick(Window->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(Board->visualRect(Board->model()->index(0, 0)), QRect(0, 0, 30, 30));
}

void TDivisorBoardTest::selectedCellColour_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("otherWindowInFront");
    QTest::addColumn<bool>("widen");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPalette::ColorRole>("background");

    // Without the focus the selected cell is filled with the highlight colour; with it, in the
    // next row, the cell keeps the plain background and gets the dotted frame.
    QTest::newRow("look: selected cell, board without focus")
        << "editor" << false << false << QPoint(0, 0) << QPalette::Highlight;
    QTest::newRow("look: selected cell, board with focus")
        << "board" << false << false << QPoint(0, 0) << QPalette::Base;
    // The board remains its window's focus control while that window is inactive, and must go on
    // looking focused.
    QTest::newRow("look: selected cell, another window in front")
        << "board" << true << false << QPoint(0, 0) << QPalette::Base;
    // Shift+right moves the current cell to (1, 0), so (0, 0) is still selected but no longer
    // current and takes the highlight.
    QTest::newRow("look: cell of a widened range")
        << "board" << false << true << QPoint(0, 0) << QPalette::Highlight;
    QTest::newRow("look: unselected cell")
        << "editor" << false << false << QPoint(1, 0) << QPalette::Base;
}

void TDivisorBoardTest::selectedCellColour() {
    QFETCH(QString, focus);
    QFETCH(bool, otherWindowInFront);
    QFETCH(bool, widen);
    QFETCH(QPoint, cell);
    QFETCH(QPalette::ColorRole, background);

    Start({0, 0}, focus);
    if (widen)
        QTest::keyClick(Window->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    // Declared outside the condition, so that it stays in front until the picture has been taken.
    QWidget box;
    if (otherWindowInFront) {
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
    }

    const QImage image = Board->viewport()->grab().toImage();
    const QRect rect = Board->visualRect(Board->model()->index(cell.y(), cell.x()));
    // The active colours are expected even with another window in front, so the board must not
    // change to the inactive ones.
    const QColor expected = Board->palette().color(QPalette::Active, background);
    QCOMPARE(image.pixelColor(rect.center()), expected);

    // The dotted focus frame: a dot on the corner, a gap beside it.
    const bool focusFrame = background == QPalette::Base && cell == Current();
    const QColor text = Board->palette().color(QPalette::Active, QPalette::Text);
    // Compares two truth values, so a missing frame fails and so does one where none belongs.
    QCOMPARE(image.pixelColor(rect.topLeft()) == text, focusFrame);
    QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(1, 0)), expected);
}

void TDivisorBoardTest::textPlacement_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("text: two digits") << "48";
    // Wider than a cell, this shows whether the text is cut at the cell's edge.
    QTest::newRow("text: too long for the cell") << "88888888";
}

// Compares where the dark pixels lie instead of whole pictures: the cell as the board paints it
// against the same text drawn by hand.
void TDivisorBoardTest::textPlacement() {
    QFETCH(QString, text);

    const QPoint cell(1, 1);
    Board->SetCellText(cell.x(), cell.y(), text);
    // The start cell and the focus are kept away from cell (1, 1), so neither highlight nor dotted
    // frame adds pixels to the text's.
    Start({0, 0}, "editor");
    const QRect rect = Board->visualRect(Board->model()->index(cell.y(), cell.x()));
    const QImage board = Board->viewport()->grab().toImage();

    // The same text drawn from 2 pixels in on a cell-sized sheet.
    QImage sheet(rect.size(), QImage::Format_RGB32);
    sheet.fill(Board->palette().color(QPalette::Active, QPalette::Base));
    {
        // The inner block ends the painter before the picture is read.
        QPainter painter(&sheet);
        painter.setFont(Board->font());
        painter.setPen(Board->palette().color(QPalette::Active, QPalette::Text));
        // The rectangle begins 2 pixels in and reaches past the sheet, whose edge cuts a long text
        // just as the cell's edge has to.
        painter.drawText(QRect(QPoint(2, 2), rect.size()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Gives the smallest rectangle around the dark pixels, counted from the area's own corner, so
    // that boxes from different pictures can be compared. With no dark pixel it is empty.
    auto inkBox = [](const QImage& image, const QRect& area) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    box |= QRect(x - area.left(), y - area.top(), 1, 1);
        return box;
    };

    const QRect ink = inkBox(board, rect);
    // Two empty boxes would be equal, so the text must first be seen to be there.
    QVERIFY(!ink.isEmpty());
    QCOMPARE(ink, inkBox(sheet, sheet.rect()));

    // Painted alone, as on a repaint of that cell only, the text keeps to its cell.
    QImage alone(rect.size() * 2, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), rect.size());
        option.font = Board->font();
        // Calls the delegate directly, without the view around it, so nothing but the delegate
        // itself can hold the text within the cell.
        Board->itemDelegate()->paint(&painter, option, Board->model()->index(cell.y(), cell.x()));
    }
    // The picture is twice the cell in both directions. This is the half to the right of the cell,
    // the next line the quarter below it; together they cover all that lies outside.
    QVERIFY(inkBox(alone, QRect(rect.width(), 0, rect.width(), rect.height() * 2)).isEmpty());
    QVERIFY(inkBox(alone, QRect(0, rect.height(), rect.width(), rect.height())).isEmpty());
}

QTEST_MAIN(TDivisorBoardTest)
#include "divisor_board_test.moc"
