#!/usr/bin/python3
"""What an assistive program must not be able to do: every control of the
window is tried through every way the AT-SPI bus offers of changing it
(editing, actions, value, table and text selection, focus), once with the
window free and once while a message box is open. Nothing may change but what
a player could change the same way, and while the box is open nothing at all;
every failing row is reported.

Run inside a private session (session.sh); usage: atspi_refusals.py GAME
"""
import sys
import time
import warnings

from atspi_game import (CONTROLS, HINT_FEE, Atspi, Failure, GLib, Role, act, actions_of, check, children, find,
                        on_bus, run, text_of, wait_until)

# Letters and a sum no rule makes: what a display must never show.
FORGED = "100000"


def level_parts(frame):
    box = find(frame, Role.COMBO_BOX, "уровень")
    parts = children(box)
    lists = [part for part in parts if part.get_role() == Role.LIST]
    fields = [part for part in parts if part.get_role() == Role.TEXT]
    check(len(fields) == 1, f"the level box has {len(fields)} edit fields")
    return box, (lists[0] if lists else None), fields[0]


def targets(frame):
    """Every control the player sees, by a name for the report."""
    found = [(f"{role.value_nick} {name!r}", find(frame, role, name)) for role, name, _, _ in CONTROLS]
    box, level_list, field = level_parts(frame)
    found.append(("level field", field))
    if level_list is not None:
        found.append(("level list", level_list))
        found += [(f"level item {item.get_name()!r}", item) for item in children(level_list)]
    board = find(frame, Role.LIST, "доска делителей")
    found += [(f"cell {cell.get_name()!r}", cell) for cell in children(board)]
    return found


def interfaces(accessible):
    return set(accessible.get_interfaces())


def ways(accessible):
    """Each way of changing the control: (name, call). Editing goes to every
    control, since the bus takes an edit for any object and falls back to
    setting its value; the others only where the control has the interface."""
    offered = interfaces(accessible)
    found = [
        ("set text contents", lambda a: Atspi.EditableText.set_text_contents(a, FORGED)),
        ("insert text", lambda a: Atspi.EditableText.insert_text(a, 0, "9", 1)),
        ("delete text", lambda a: Atspi.EditableText.delete_text(a, 0, 1)),
        ("cut text", lambda a: Atspi.EditableText.cut_text(a, 0, 1)),
        ("paste text", lambda a: Atspi.EditableText.paste_text(a, 0)),
    ]
    if "Value" in offered:
        found.append(("set current value", lambda a: Atspi.Value.set_current_value(a, 100000.0)))
    if "Table" in offered:
        found += [
            ("add row selection", lambda a: Atspi.Table.add_row_selection(a, 0)),
            ("add column selection", lambda a: Atspi.Table.add_column_selection(a, 0)),
            ("remove row selection", lambda a: Atspi.Table.remove_row_selection(a, 0)),
            ("remove column selection", lambda a: Atspi.Table.remove_column_selection(a, 0)),
        ]
    if "Text" in offered:
        found += [
            ("set caret offset", lambda a: Atspi.Text.set_caret_offset(a, 1)),
            ("set selection", lambda a: Atspi.Text.set_selection(a, 0, 0, 1)),
            ("add selection", lambda a: Atspi.Text.add_selection(a, 0, 1)),
            ("remove selection", lambda a: Atspi.Text.remove_selection(a, 0)),
        ]
    if "Component" in offered:
        found.append(("grab focus", lambda a: Atspi.Component.grab_focus(a)))
    for index, name in enumerate(actions_of(accessible)):
        found.append((f"action {name!r}", lambda a, i=index: Atspi.Action.do_action(a, i)))
    return found


def editing(way):
    return way.endswith(" text") or way == "set text contents"


class Window:
    """What the player sees of the window, read back from the bus."""

    def __init__(self, game):
        self.game = game
        frame = game.frame
        self.displays = [find(frame, Role.TEXT, name) for name in ("числитель", "знаменатель", "деньги")]
        _, self.level_list, self.field = level_parts(frame)
        self.board = find(frame, Role.LIST, "доска делителей")
        self.slots = [find(frame, Role.IMAGE, name) for name in ("верхнее место гаража", "нижнее место гаража")]
        self.labels = [find(frame, role, name) for role, name, _, _ in CONTROLS if role == Role.LABEL]

    def texts(self):
        return [text_of(display) for display in self.displays] + [text_of(self.field)]

    def state(self):
        """Texts, carets and selections of the displays and the field, the
        board's selected cells, the garage, the labels and the open boxes."""
        seen = {}
        for edit in self.displays + [self.field]:
            edit.clear_cache()
            selections = [Atspi.Text.get_selection(edit, i) for i in range(Atspi.Text.get_n_selections(edit))]
            seen[edit.get_name() or "level field"] = (
                text_of(edit), Atspi.Text.get_caret_offset(edit),
                [(r.start_offset, r.end_offset) for r in selections])
        seen["board"] = [cell.get_name() for cell in children(self.board)
                         if cell.get_state_set().contains(Atspi.StateType.SELECTED)]
        for slot in self.slots:
            slot.clear_cache()
            seen[slot.get_name()] = slot.get_description()
        seen["labels"] = [text_of(label) for label in self.labels]
        if self.level_list is not None:
            self.level_list.clear_cache()
            seen["list showing"] = self.level_list.get_state_set().contains(Atspi.StateType.SHOWING)
            seen["levels"] = [item.get_name() for item in children(self.level_list)]
        seen["alerts"] = len(self.game.alerts())
        return seen


def settle(seconds=0.3):
    """Runs the bus's events for a while: a queued request would run by then."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        context.iteration(False)
        time.sleep(0.005)


def attempt(call, accessible):
    # A refusal may come back as an error of the bus; that is a refusal too.
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            call(accessible)
    except GLib.Error:
        pass


def differences(before, after):
    return {key: (before.get(key), after.get(key)) for key in before.keys() | after.keys()
            if before.get(key) != after.get(key)}


def try_all(window, rows, failures, phase, allowed):
    """Tries every way on each control in turn, and reports each control that
    changed something; allowed(control, way) tells which ways may."""
    for name, accessible in rows:
        tried = [(way, call) for way, call in ways(accessible) if not allowed(name, way)]
        before = window.state()
        for _, call in tried:
            attempt(call, accessible)
        settle(0.05)
        changed = differences(before, window.state())
        if changed:
            failures.append(f"{phase}: {', '.join(way for way, _ in tried)} on {name} changed {changed}")


def free_window(window, rows, failures):
    """With no box open, no edit changes anything but the level field's text,
    which the player types; the other ways are the player's own moves."""
    try_all(window, rows, failures, "no box", lambda name, way: not editing(way) or name == "level field")


def display_interfaces(window, failures):
    """A display reads as a read-only text with its caret and one attribute
    run over the whole text, and offers no editing."""
    for display in window.displays:
        name = display.get_name()
        states = display.get_state_set()
        offered = interfaces(display)
        if display.get_role() != Role.TEXT or not states.contains(Atspi.StateType.READ_ONLY) \
                or states.contains(Atspi.StateType.EDITABLE):
            failures.append(f"{name} is a {display.get_role_name()} with states "
                            f"{[state.value_nick for state in states.get_states()]}")
        if "EditableText" in offered or "Text" not in offered:
            failures.append(f"{name} offers {sorted(offered)}")
        length = Atspi.Text.get_character_count(display)
        for offset in range(length + 1):
            run = Atspi.Text.get_attribute_run(display, offset, False)
            if (run.start_offset, run.end_offset) != (0, length):
                failures.append(f"{name}: the attribute run at {offset} is {run.start_offset}..{run.end_offset}")


def level_field_edits(window, failures):
    """The level field takes an edit as the keys take it: it completes."""
    rows = [
        ("set text contents '4' completes to 40", lambda a: Atspi.EditableText.set_text_contents(a, "4"), "40"),
        ("set text contents '100000' as typed", lambda a: Atspi.EditableText.set_text_contents(a, FORGED), FORGED),
        ("set text contents '65' as typed", lambda a: Atspi.EditableText.set_text_contents(a, "65"), "65"),
        ("delete the 5 of 65", lambda a: Atspi.EditableText.delete_text(a, 1, 2), "6"),
    ]
    for name, call, text in rows:
        attempt(call, window.field)
        window.field.clear_cache()
        if text_of(window.field) != text:
            failures.append(f"level field: {name} gave {text_of(window.field)!r}")


def box_open(game, window, rows, failures):
    """While the hint's box is open, every way on every control changes
    nothing, then or after the box is closed (the hint's fee aside)."""
    money = int(text_of(window.displays[2]))
    act(find(game.frame, Role.PUSH_BUTTON, "подсказка"), "Press")
    alerts = wait_until("the hint's box", game.alerts)
    before = window.state()
    try_all(window, rows, failures, "box open", lambda name, way: False)
    settle()
    changed = differences(before, window.state())
    if changed:
        failures.append(f"box open: changed {changed}")
    act(find(alerts[0], Role.PUSH_BUTTON, "OK"), "Press")
    wait_until("the box to close", lambda: not game.alerts())
    wait_until("the hint's fee", lambda: text_of(window.displays[2]) == str(money - HINT_FEE))
    settle()
    after = window.state()
    before["деньги"] = after["деньги"]
    before["alerts"] = 0
    changed = differences(before, after)
    if changed:
        failures.append(f"after the box: changed {changed}")


def level_list(game, window, failures):
    """With the list open its six levels are in the tree, the current one
    focused; choosing 20 by the list's row selection and 40 by the item's
    action sets each as a click does, and so does choosing 10, the row the
    field begins, while the field reads 1. The chosen level stands selected."""
    box, level_list, field = level_parts(game.frame)
    check(level_list is not None, "the level box has no list")
    for row, way, start in ((1, "row selection", None), (3, "item action", None),
                            (0, "item action", "1"), (0, "row selection", "1")):
        if start is not None:
            # Typed, the 1 completes to 10; the completed 0 is deleted.
            Atspi.EditableText.set_text_contents(field, start)
            Atspi.EditableText.delete_text(field, len(start), len(start) + 1)
            wait_until(f"the field to read {start}", lambda: field.clear_cache() or text_of(field) == start)
        act(box, "ShowMenu")
        wait_until("the list to show", lambda: level_list.clear_cache() or
                   level_list.get_state_set().contains(Atspi.StateType.SHOWING))
        items = children(level_list)
        names = [item.get_name() for item in items]
        check(names == ["10", "20", "30", "40", "50", "65"], f"the open list holds {names}")
        check(level_list.get_parent().get_name() == "уровень", "the list has no box above it")
        focused = wait_until("a focused level", lambda: [item.get_name() for item in children(level_list)
                                                          if item.get_state_set().contains(Atspi.StateType.FOCUSED)])
        check(len(focused) == 1, f"focused levels: {focused}")
        if way == "row selection":
            Atspi.Table.add_row_selection(level_list, row)
        else:
            act(items[row], "Press")
        want = names[row]
        wait_until(f"{want} chosen by the {way}", lambda: field.clear_cache() or text_of(field) == want)
        wait_until("the list to close", lambda: level_list.clear_cache() or
                   not level_list.get_state_set().contains(Atspi.StateType.SHOWING))
        chosen = Atspi.Text.get_selection(field, 0)
        check((chosen.start_offset, chosen.end_offset) == (0, len(want)),
              f"{want} chosen by the {way} stands selected from {chosen.start_offset} to {chosen.end_offset}")


def play(game, heard):
    # A label's text in the clipboard: pasting it anywhere must change nothing.
    Atspi.EditableText.copy_text(find(game.frame, Role.LABEL, "цена Бугатти"), 0, -1)
    window = Window(game)
    rows = targets(game.frame)
    failures = []
    display_interfaces(window, failures)
    free_window(window, rows, failures)
    level_field_edits(window, failures)
    box_open(game, window, rows, failures)
    try:
        level_list(game, window, failures)
    except Failure as failure:
        failures.append(f"level list: {failure}")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    check(not failures, f"{len(failures)} requests were not refused")


if __name__ == "__main__":
    sys.exit(run(on_bus(play)))
