/*
 * Drives a TDivisorBoard with mouse, wheel, key and assistive input in a small window beside an
 * editor and a button, then checks the cells fired, the current cell and the focus. Each input
 * test starts from the fresh window made by init, lets Start set the cell and focus and wipe the
 * records, and then sends its own input. The signal's arguments and the current cell read inside a
 * slot are recorded side by side, so a signal sent before the board has moved is caught. Further
 * tests check geometry and grabbed pixels.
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
    QTest::MouseAction action;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    // x is the column and y the row, as in every QPoint cell here; the model's index takes them
    // the other way round, row first.
    QPoint cell;
};

TMouseStep Press(QPoint cell, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QTest::MousePress, button, modifiers, cell};
}
TMouseStep Release(QPoint cell, Qt::MouseButton button = Qt::LeftButton) {
    return {QTest::MouseRelease, button, Qt::NoModifier, cell};
}
// Stands in for the second press of a double-click, so a full sequence is press, release, this,
// release.
TMouseStep DoubleClick(QPoint cell) { return {QTest::MouseDClick, Qt::LeftButton, Qt::NoModifier, cell}; }
// Names no button: what makes it a drag is an earlier press in the sequence that has not been
// released yet.
TMouseStep Move(QPoint cell) { return {QTest::MouseMove, Qt::NoButton, Qt::NoModifier, cell}; }

// Send compares with exactly this value before it looks up a cell, so another negative point would
// not be taken for the frame.
const QPoint Frame(-1, -1);

}  // namespace

// Lets a test data column carry the steps. The macro has to stand at global scope, after the type
// is complete.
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
    void assistivePick_data();
    void assistivePick();

    void quietStart();
    void fitsInItsBox();
    void selectedCellColour_data();
    void selectedCellColour();
    void textPlacement_data();
    void textPlacement();

protected:
    // Installed on the editor alone; it plays the control that refuses to give up the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FocusTarget(const QString& name) const;
    QPoint CellCentre(QPoint cell) const;
    void Send(const TMouseStep& step);
    void Start(QPoint cell, const QString& focus);
    QList<QPoint> Fired() const;
    QPoint Current() const;
    // The cells fired, each with the board's current cell already on it, the
    // current cell, the selection's size and the focus after the input.
    void CheckOutcome(const QList<QPoint>& fired, QPoint current, int selected, const QString& focusAfter);

    // Owns the editor, the board and the button as their Qt parent, so the three plain pointers
    // below are valid just between init and cleanup.
    std::unique_ptr<QWidget> window_;
    QLineEdit* editor_ = nullptr;
    TDivisorBoard* board_ = nullptr;
    QPushButton* button_ = nullptr;
    // Filled by a second slot on SelectCell, next to the spy, which records the arguments but not
    // the state of the board.
    std::unique_ptr<QSignalSpy> spy_;
    // The board's current cell seen by the slot at each firing.
    QList<QPoint> currentAtFiring_;
    // Turned on after Start, which may itself have to move the focus from the editor to the board
    // and back.
    bool editorKeepsFocus_ = false;
};

// Qt Test calls this before every data row, so no selection, wheel remainder or focus is carried
// over from the row before.
void TDivisorBoardTest::init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 260);
    // The order of creation is also the tab order: editor, board, button. The key rows for Tab and
    // Shift+Tab count on it.
    editor_ = new QLineEdit(window_.get());
    editor_->setGeometry(10, 10, 100, 24);
    board_ = new TDivisorBoard(window_.get());
    // The frame takes 2 pixels on each side, which leaves a viewport of 154 by 154; fitsInItsBox
    // checks these numbers.
    board_->setGeometry(10, 40, 158, 158);
    QFont font = board_->font();
    // A size in pixels, not points, keeps the text the same size whatever the screen's dpi.
    font.setPixelSize(21);
    font.setBold(true);
    board_->setFont(font);
    button_ = new QPushButton("OK", window_.get());
    button_->setGeometry(10, 210, 80, 30);
    editor_->installEventFilter(this);
    editorKeepsFocus_ = false;

    spy_ = std::make_unique<QSignalSpy>(board_, &TDivisorBoard::SelectCell);
    currentAtFiring_.clear();
    // The slot runs inside the emission, so it sees the current cell as any receiver in the
    // program would at that moment.
    connect(board_, &TDivisorBoard::SelectCell, this, [this](int, int) { currentAtFiring_.append(Current()); });

    window_->show();
    window_->activateWindow();
    // Focus events and keys go to the active window, so the tests cannot begin until the window
    // has become active.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// The spy goes first, while the board it listens to is still alive.
void TDivisorBoardTest::cleanup() {
    spy_.reset();
    window_.reset();
}

// An editor that wins its focus back, as a validating control would.
bool TDivisorBoardTest::eventFilter(QObject* watched, QEvent* event) {
    // The focus is taken back in the middle of the change, as the editor hears of its loss. By the
    // time the board's code looks, the editor may have the focus again, and that is the case the
    // "keeps the focus" rows need.
    if (watched == editor_ && event->type() == QEvent::FocusOut && editorKeepsFocus_) editor_->setFocus();
    // The event is passed on in either case, so the editor still handles its own focus loss.
    return false;
}

// Any name but "editor" and "button" gives the board, so a misspelt name in a data row is not
// reported.
QWidget* TDivisorBoardTest::FocusTarget(const QString& name) const {
    if (name == "editor") return editor_;
    if (name == "button") return button_;
    return board_;
}

// The point is in the viewport's coordinates, so it must be sent to the viewport and not to the
// board, whose origin lies on the frame.
QPoint TDivisorBoardTest::CellCentre(QPoint cell) const {
    return board_->visualRect(board_->model()->index(cell.y(), cell.x())).center();
}

void TDivisorBoardTest::Send(const TMouseStep& step) {
    // The point (1, 1) of the board itself is on its 2-pixel frame, outside the viewport, so the
    // event goes to the board and hits no cell.
    if (step.cell == Frame)
        QTest::mouseEvent(step.action, board_, step.button, step.modifiers, QPoint(1, 1));
    else
        QTest::mouseEvent(step.action, board_->viewport(), step.button, step.modifiers, CellCentre(step.cell));
}

// Reaches the start cell the way the player would, then forgets that firing.
void TDivisorBoardTest::Start(QPoint cell, const QString& focus) {
    // A new board is already on (0, 0), so no press is needed there.
    if (cell != QPoint(0, 0)) {
        Send(Press(cell));
        Send(Release(cell));
        QCOMPARE(Current(), cell);
    }
    // Comes after the press, since a press moves the focus to the board. For a row with cell (1,
    // 1) and "editor", the board gets the focus first and the editor gets it back here.
    FocusTarget(focus)->setFocus();
    QCOMPARE(window_->focusWidget(), FocusTarget(focus));
    // Both records are emptied together; CheckOutcome compares each with the same list, so one
    // left uncleared would fail the row.
    spy_->clear();
    currentAtFiring_.clear();
}

void TDivisorBoardTest::CheckOutcome(const QList<QPoint>& fired, QPoint current, int selected,
                                     const QString& focusAfter) {
    QCOMPARE(Fired(), fired);
    // Equal lists mean that at each firing the board already stood on the cell it reported.
    QCOMPARE(currentAtFiring_, fired);
    QCOMPARE(Current(), current);
    QCOMPARE(board_->selectionModel()->selectedIndexes().size(), selected);
    // Asks the window, not the application, so the answer is the window's own focus child.
    QCOMPARE(window_->focusWidget(), FocusTarget(focusAfter));
}

QList<QPoint> TDivisorBoardTest::Fired() const {
    QList<QPoint> cells;
    // The signal's first argument is the column and its second the row, which matches the QPoint
    // order of the data rows.
    for (const QList<QVariant>& args : *spy_) cells.append(QPoint(args.at(0).toInt(), args.at(1).toInt()));
    return cells;
}

QPoint TDivisorBoardTest::Current() const { return {board_->currentColumn(), board_->currentRow()}; }

void TDivisorBoardTest::mouse_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("editorKeepsFocus");
    QTest::addColumn<QList<TMouseStep>>("steps");
    QTest::addColumn<QList<QPoint>>("fired");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("focusAfter");

    const QPoint a(1, 1), b(3, 2);
    QTest::newRow("mouse: left press on a cell")
        << a << "board" << false << QList{Press(b), Release(b)} << QList{b} << b << 1 << "board";
    QTest::newRow("mouse: left press on the current cell")
        << a << "board" << false << QList{Press(a), Release(a)} << QList{a} << a << 1 << "board";
    // A press on the cell that is already current fires again each time, so two clicks give two
    // firings.
    QTest::newRow("mouse: two clicks on the current cell")
        << a << "board" << false << QList{Press(a), Release(a), Press(a), Release(a)} << QList{a, a} << a << 1
        << "board";
    QTest::newRow("mouse: ctrl+left press")
        << a << "board" << false << QList{Press(b, Qt::LeftButton, Qt::ControlModifier), Release(b)} << QList{b} << b
        << 1 << "board";
    QTest::newRow("mouse: alt+left press")
        << a << "board" << false << QList{Press(b, Qt::LeftButton, Qt::AltModifier), Release(b)} << QList{b} << b << 1
        << "board";
    // Shift moves the end of the range but not the current cell. From (1, 1) to (3, 2) is 3
    // columns by 2 rows, so 6 cells are selected and nothing fires.
    QTest::newRow("mouse: shift+left press widens the range only")
        << a << "board" << false << QList{Press(b, Qt::LeftButton, Qt::ShiftModifier), Release(b)} << QList<QPoint>{}
        << a << 6 << "board";
    QTest::newRow("mouse: right press") << a << "board" << false
                                        << QList{Press(b, Qt::RightButton), Release(b, Qt::RightButton)}
                                        << QList<QPoint>{} << a << 1 << "board";
    QTest::newRow("mouse: middle press") << a << "board" << false
                                         << QList{Press(b, Qt::MiddleButton), Release(b, Qt::MiddleButton)}
                                         << QList<QPoint>{} << a << 1 << "board";
    // The first press fires; the double-click event that follows must not fire a second time.
    QTest::newRow("mouse: double-click") << a << "board" << false
                                         << QList{Press(b), Release(b), DoubleClick(b), Release(b)} << QList{b} << b
                                         << 1 << "board";
    // The press alone fires. The moves stretch the range to 3 by 2 cells, 6 in all, while the
    // current cell stays where the press was.
    QTest::newRow("mouse: drag over further cells")
        << QPoint(0, 0) << "board" << false << QList{Press(a), Move(QPoint(2, 1)), Move(b), Release(b)} << QList{a} << a
        << 6 << "board";
    QTest::newRow("mouse: press on the frame")
        << a << "board" << false << QList{Press(Frame), Release(Frame)} << QList<QPoint>{} << a << 1 << "board";
    QTest::newRow("mouse: left press takes the focus")
        << a << "editor" << false << QList{Press(b), Release(b)} << QList{b} << b << 1 << "board";
    // With the focus refused, the press is dropped whole: no firing, no move of the current cell,
    // no change in the selection.
    QTest::newRow("mouse: left press while another control keeps the focus")
        << a << "editor" << true << QList{Press(b), Release(b)} << QList<QPoint>{} << a << 1 << "editor";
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
    // Set between Start and the steps: earlier, the press in Start would be refused too and the
    // start cell never reached.
    editorKeepsFocus_ = editorKeepsFocus;
    for (const TMouseStep& step : steps) Send(step);

    CheckOutcome(fired, current, selected, focusAfter);
}

void TDivisorBoardTest::wheel_data() {
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<QPoint>>("fired");
    QTest::addColumn<int>("row");

    // A notch is 120 units, and a negative delta turns the wheel down, to a higher row. Each full
    // notch moves one row and fires once.
    QTest::newRow("wheel: notch down") << 1 << "board" << QList{-120} << QList{QPoint(2, 2)} << 2;
    QTest::newRow("wheel: notch up") << 1 << "board" << QList{120} << QList{QPoint(2, 0)} << 0;
    QTest::newRow("wheel: two notches in one turn")
        << 1 << "board" << QList{-240} << QList{QPoint(2, 2), QPoint(2, 3)} << 3;
    QTest::newRow("wheel: down on the last row") << 4 << "board" << QList{-120} << QList<QPoint>{} << 4;
    QTest::newRow("wheel: up on the first row") << 0 << "board" << QList{120} << QList<QPoint>{} << 0;
    QTest::newRow("wheel: half a notch") << 1 << "board" << QList{-60} << QList<QPoint>{} << 1;
    // The first 60 units are kept, not lost; the second 60 complete the notch and move from row 1
    // to row 2.
    QTest::newRow("wheel: two half notches") << 1 << "board" << QList{-60, -60} << QList{QPoint(2, 2)} << 2;
    // Four turns of 90 make 360 units, three notches. The first turn moves nothing, and each later
    // one completes a notch: 180 leaves 60, 150 leaves 30, 120 leaves 0.
    QTest::newRow("wheel: remainders add up")
        << 0 << "board" << QList{-90, -90, -90, -90} << QList{QPoint(2, 1), QPoint(2, 2), QPoint(2, 3)} << 3;
    // A board without the focus ignores the wheel and does not take the focus either.
    QTest::newRow("wheel: without the focus") << 1 << "editor" << QList{-120, -120} << QList<QPoint>{} << 1;
}

void TDivisorBoardTest::wheel() {
    QFETCH(int, startRow);
    QFETCH(QString, focus);
    QFETCH(QList<int>, deltas);
    QFETCH(QList<QPoint>, fired);
    QFETCH(int, row);

    Start(QPoint(2, startRow), focus);
    // Taken once: the pointer stays put while the current cell moves, as with a real wheel.
    const QPoint at = CellCentre(QPoint(2, startRow));
    for (int delta : deltas) {
        // Spontaneous, as from the window system, so Qt's wheel focus rules apply.
        QWheelEvent event(at, board_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify is called directly because sendEvent would clear the spontaneous mark set above.
        qApp->notify(board_->viewport(), &event);
    }

    QCOMPARE(Fired(), fired);
    QCOMPARE(currentAtFiring_, fired);
    QCOMPARE(Current(), QPoint(2, row));
    // The wheel must step the current cell and leave the view unscrolled.
    QCOMPARE(board_->verticalScrollBar()->value(), 0);
    QCOMPARE(window_->focusWidget(), FocusTarget(focus));
}

void TDivisorBoardTest::keys_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<bool>("fires");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("focusAfter");

    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // The expected current cell doubles as the expected firing: a row that fires must do so
    // exactly once and with that cell.
    auto row = [&](const char* name, QPoint start, int key, Qt::KeyboardModifiers modifiers, QPoint current, bool fires,
                   int selected = 1, const char* focus = "board") {
        QTest::newRow(name) << start << key << modifiers << current << fires << selected << QString(focus);
    };
    row("key: right", {1, 1}, Qt::Key_Right, none, {2, 1}, true);
    row("key: left", {1, 1}, Qt::Key_Left, none, {0, 1}, true);
    row("key: up", {1, 1}, Qt::Key_Up, none, {1, 0}, true);
    row("key: down", {1, 1}, Qt::Key_Down, none, {1, 2}, true);
    row("key: home", {3, 2}, Qt::Key_Home, none, {0, 2}, true);
    row("key: end", {1, 2}, Qt::Key_End, none, {4, 2}, true);
    row("key: page up", {2, 3}, Qt::Key_PageUp, none, {2, 0}, true);
    row("key: page down", {2, 1}, Qt::Key_PageDown, none, {2, 4}, true);
    row("key: ctrl+home", {3, 2}, Qt::Key_Home, ctrl, {0, 0}, true);
    row("key: ctrl+end", {1, 2}, Qt::Key_End, ctrl, {4, 4}, true);
    row("key: ctrl+page up", {2, 3}, Qt::Key_PageUp, ctrl, {2, 0}, true);
    row("key: ctrl+page down", {2, 1}, Qt::Key_PageDown, ctrl, {2, 4}, true);
    row("key: ctrl+left", {3, 2}, Qt::Key_Left, ctrl, {0, 2}, true);
    row("key: ctrl+right", {1, 2}, Qt::Key_Right, ctrl, {4, 2}, true);
    // Ctrl with Up or Down does nothing, unlike Ctrl with Left or Right, which jumps to the end of
    // the row.
    row("key: ctrl+up", {2, 2}, Qt::Key_Up, ctrl, {2, 2}, false);
    row("key: ctrl+down", {2, 2}, Qt::Key_Down, ctrl, {2, 2}, false);
    // From here on, a key that cannot move the current cell must not fire, though a press on the
    // current cell does.
    row("key: right on last column", {4, 2}, Qt::Key_Right, none, {4, 2}, false);
    row("key: left on column 0", {0, 2}, Qt::Key_Left, none, {0, 2}, false);
    row("key: up on row 0", {2, 0}, Qt::Key_Up, none, {2, 0}, false);
    row("key: down on last row", {2, 4}, Qt::Key_Down, none, {2, 4}, false);
    row("key: home on column 0", {0, 3}, Qt::Key_Home, none, {0, 3}, false);
    // Unlike a press with Shift, this moves the current cell as it widens the range, so it fires;
    // (1, 1) and (2, 1) are selected.
    row("key: shift+right", {1, 1}, Qt::Key_Right, shift, {2, 1}, true, 2);
    // From (1, 1) to (4, 4) is 4 by 4 cells, hence 16.
    row("key: ctrl+shift+end", {1, 1}, Qt::Key_End, ctrl | shift, {4, 4}, true, 16);
    row("key: tab", {1, 1}, Qt::Key_Tab, none, {1, 1}, false, 1, "button");
    row("key: shift+tab", {1, 1}, Qt::Key_Tab, shift, {1, 1}, false, 1, "editor");
    // Shows that typing does not search the cells, as item views otherwise do; the test fills in
    // the texts that such a search would find.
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
            board_->SetCellText(col, row, QString::number(row * BoardSize + col + 2));
    Start(start, "board");
    // Sent to the native window, so Qt routes the key to the focus widget and handles Tab itself,
    // as with a real keyboard.
    QTest::keyClick(window_->windowHandle(), Qt::Key(key), modifiers);

    CheckOutcome(fires ? QList{current} : QList<QPoint>{}, current, selected, focusAfter);
}

// A pick asked for by an assistive program goes as a press on the cell does.
void TDivisorBoardTest::assistivePick_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("editorKeepsFocus");
    QTest::addColumn<QList<QPoint>>("fired");
    QTest::addColumn<QString>("focusAfter");

    const QPoint b(3, 2);
    QTest::newRow("assistive: pick on the focused board") << "board" << false << QList{b} << "board";
    QTest::newRow("assistive: pick takes the focus") << "editor" << false << QList{b} << "board";
    QTest::newRow("assistive: pick while another control keeps the focus")
        << "editor" << true << QList<QPoint>{} << "editor";
}

void TDivisorBoardTest::assistivePick() {
    QFETCH(QString, focus);
    QFETCH(bool, editorKeepsFocus);
    QFETCH(QList<QPoint>, fired);
    QFETCH(QString, focusAfter);

    Start(QPoint(1, 1), focus);
    editorKeepsFocus_ = editorKeepsFocus;
    board_->PickCell(3, 2);

    QCOMPARE(Fired(), fired);
    QCOMPARE(currentAtFiring_, fired);
    // When the pick is refused, the current cell must still be the one Start set.
    QCOMPARE(Current(), fired.isEmpty() ? QPoint(1, 1) : fired.last());
    QCOMPARE(window_->focusWidget(), FocusTarget(focusAfter));
}

// Builds its own board, not the one from init, because the claim is about the time before any
// input: filling the cells, showing the window and taking the focus must all stay silent.
void TDivisorBoardTest::quietStart() {
    QWidget window;
    TDivisorBoard board(&window);
    QSignalSpy spy(&board, &TDivisorBoard::SelectCell);
    board.setGeometry(0, 0, 158, 158);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) board.SetCellText(col, row, QString::number(col * row));
    // Shown after the cells are filled, so the firings of both phases would land in the one spy.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    board.setFocus();

    QCOMPARE(spy.size(), 0);
    QCOMPARE(board.currentIndex(), board.model()->index(0, 0));
    QCOMPARE(board.selectionModel()->selectedIndexes(), QModelIndexList{board.model()->index(0, 0)});
    // The text was set as column times row, so column 3, row 2 gives 6.
    QCOMPARE(board.CellText(3, 2), "6");
}

void TDivisorBoardTest::fitsInItsBox() {
    // Five cells of 30 pixels with four 1-pixel lines between them make 154, so column 1 starts at
    // 31 and column 4 at 124, ending flush with the viewport.
    QCOMPARE(board_->viewport()->size(), QSize(154, 154));
    QCOMPARE(board_->visualRect(board_->model()->index(0, 1)), QRect(31, 0, 30, 30));
    QCOMPARE(board_->visualRect(board_->model()->index(4, 4)), QRect(124, 124, 30, 30));
    QVERIFY(!board_->horizontalScrollBar()->isVisible());
    QVERIFY(!board_->verticalScrollBar()->isVisible());
    // A hidden bar could still scroll from code or keys; a range of 0 rules that out.
    QCOMPARE(board_->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(board_->verticalScrollBar()->maximum(), 0);

    // Walking to the far corner must not scroll the first cells away.
    Start({0, 0}, "board");
    QTest::keyClick(window_->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(board_->visualRect(board_->model()->index(0, 0)), QRect(0, 0, 30, 30));
}

void TDivisorBoardTest::selectedCellColour_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("otherWindowInFront");
    QTest::addColumn<bool>("widen");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPalette::ColorRole>("background");

    QTest::newRow("look: selected cell, board without focus")
        << "editor" << false << false << QPoint(0, 0) << QPalette::Highlight;
    QTest::newRow("look: selected cell, board with focus")
        << "board" << false << false << QPoint(0, 0) << QPalette::Base;
    // The board keeps the focus within its own window, so it must look the same as in front: plain
    // ground and focus frame.
    QTest::newRow("look: selected cell, another window in front")
        << "board" << true << false << QPoint(0, 0) << QPalette::Base;
    // Widening moves the current cell to (1, 0), so (0, 0) is selected but no longer current and
    // takes the highlight even though the board has the focus.
    QTest::newRow("look: cell of a widened range") << "board" << false << true << QPoint(0, 0) << QPalette::Highlight;
    QTest::newRow("look: unselected cell") << "editor" << false << false << QPoint(1, 0) << QPalette::Base;
}

void TDivisorBoardTest::selectedCellColour() {
    QFETCH(QString, focus);
    QFETCH(bool, otherWindowInFront);
    QFETCH(bool, widen);
    QFETCH(QPoint, cell);
    QFETCH(QPalette::ColorRole, background);

    Start({0, 0}, focus);
    if (widen) QTest::keyClick(window_->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    // Declared outside the branch so that it stays open until the board has been grabbed.
    QWidget box;
    if (otherWindowInFront) {
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
    }

    const QImage image = board_->viewport()->grab().toImage();
    const QRect rect = board_->visualRect(board_->model()->index(cell.y(), cell.x()));
    // The active colours are expected in every row, also with another window in front, so the
    // inactive palette must not show.
    const QColor expected = board_->palette().color(QPalette::Active, background);
    // No text was set in this test, so the centre of the cell shows the ground alone.
    QCOMPARE(image.pixelColor(rect.center()), expected);

    // The dotted focus frame: a dot on the corner, a gap beside it.
    const bool focusFrame = background == QPalette::Base && cell == Current();
    const QColor text = board_->palette().color(QPalette::Active, QPalette::Text);
    QCOMPARE(image.pixelColor(rect.topLeft()) == text, focusFrame);
    // This pixel has the ground colour with or without a frame, which tells a dotted frame from a
    // solid one.
    QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(1, 0)), expected);
}

void TDivisorBoardTest::textPlacement_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("text: two digits") << "48";
    QTest::newRow("text: too long for the cell") << "88888888";
}

void TDivisorBoardTest::textPlacement() {
    QFETCH(QString, text);

    const QPoint cell(1, 1);
    board_->SetCellText(cell.x(), cell.y(), text);
    // With the current cell at (0, 0), the cell under test is neither selected nor framed, so its
    // colours are those of the sheet.
    Start({0, 0}, "editor");
    const QRect rect = board_->visualRect(board_->model()->index(cell.y(), cell.x()));
    const QImage board = board_->viewport()->grab().toImage();

    // The same text drawn from 2 pixels in on a cell-sized sheet.
    QImage sheet(rect.size(), QImage::Format_RGB32);
    sheet.fill(board_->palette().color(QPalette::Active, QPalette::Base));
    {
        QPainter painter(&sheet);
        painter.setFont(board_->font());
        painter.setPen(board_->palette().color(QPalette::Active, QPalette::Text));
        // The rectangle is moved by 2 pixels but keeps the cell's size, so it runs past the sheet,
        // and the sheet's own edge cuts a long text where the cell should.
        painter.drawText(QRect(QPoint(2, 2), rect.size()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Finds the smallest rectangle around the dark pixels, measured from the area's corner, so a
    // cell inside the board can be compared with a sheet that starts at 0. Without ink the result
    // is empty.
    auto inkBox = [](const QImage& image, const QRect& area) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128) box |= QRect(x - area.left(), y - area.top(), 1, 1);
        return box;
    };

    const QRect ink = inkBox(board, rect);
    // Without this, two blank pictures would compare as equal.
    QVERIFY(!ink.isEmpty());
    QCOMPARE(ink, inkBox(sheet, sheet.rect()));

    // Painted alone, as on a repaint of that cell only, the text keeps to its cell.
    QImage alone(rect.size() * 2, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), rect.size());
        option.font = board_->font();
        // The delegate is called without the view, so neither the view's clipping nor a
        // neighbouring cell painted later can hide an overrun.
        board_->itemDelegate()->paint(&painter, option, board_->model()->index(cell.y(), cell.x()));
    }
    // The right half over the full height and the lower left quarter together cover everything
    // outside the cell.
    QVERIFY(inkBox(alone, QRect(rect.width(), 0, rect.width(), rect.height() * 2)).isEmpty());
    QVERIFY(inkBox(alone, QRect(0, rect.height(), rect.width(), rect.height())).isEmpty());
}

QTEST_MAIN(TDivisorBoardTest)
#include "divisor_board_test.moc"
