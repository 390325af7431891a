#!/usr/bin/python3
"""The whole game played through the AT-SPI bus alone, as a screen reader or a
switch-access program plays it: every control is found by its role and name,
every move is an accessible action, every result is read back from the bus.

Run inside a private session (session.sh); usage: atspi_play.py GAME
"""
import sys

from atspi_game import (CONTROLS, GAME_ACTIONS, HINT_FEE, IRREDUCIBLE, SHORT_OF_MONEY, Atspi, Heard, Role, act,
                        actions_of, check, children, descendants, find, on_bus, run, selected, smallest_common_divisor,
                        text_of, wait_until)

# Each price label, named as the window names it, with the car as the label
# shows it and the car's picture: the label reads "car - price", and the
# price is the one the label and the picture tell (the rules' price, so that a
# changed price changes nothing here).
PRICE_LABELS = [
    ("цена Бугатти", "Бугатти", "Бугатти"),
    ("цена Бентли", "Бентли", "Бентли"),
    ("цена Мерседеса", "Мерс-с", "Мерседес"),
    ("цена БМВ", "БМВ", "БМВ"),
    ("цена Жигулей", "Жигули", "Жигули"),
    ("цена Запорожца", "Запорожец", "Запорожец"),
]


def check_controls(frame):
    for role, name, shown, actions in CONTROLS:
        control = find(frame, role, name)
        if shown is not None:
            check(text_of(control) == shown, f"{name!r} reads {text_of(control)!r}, not {shown!r}")
        offered = actions_of(control)
        if actions is None:
            check(not GAME_ACTIONS & set(offered), f"{name!r} offers {offered}")
        else:
            check(offered[:len(actions)] == actions, f"{name!r} offers {offered}, not first {actions}")


def price_of(frame, label_name):
    """A car's price as its label tells it."""
    label = find(frame, Role.LABEL, label_name)
    description = label.get_description()
    check(description.isdigit(), f"{label_name!r} tells the price {description!r}")
    return int(description)


def check_price_labels(frame):
    for label_name, on_label, car in PRICE_LABELS:
        price = price_of(frame, label_name)
        label = find(frame, Role.LABEL, label_name)
        shown = f"{on_label} - {price}"
        check(text_of(label) == shown, f"{label_name!r} reads {text_of(label)!r}, not {shown!r}")
        check(not GAME_ACTIONS & set(actions_of(label)), f"{label_name!r} offers {actions_of(label)}")
        picture = find(frame, Role.IMAGE, car).get_description()
        check(f"цена {price};" in picture, f"the {car} is described as {picture!r}, its label as {price}")


def check_level_box(frame):
    box = find(frame, Role.COMBO_BOX, "уровень")
    labels = [relation.get_target(0) for relation in box.get_relation_set()
              if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY]
    check([(label.get_role(), text_of(label)) for label in labels] == [(Role.LABEL, "уровень:")],
          f"the level box is labelled by {[label.get_name() for label in labels]}")
    edits = [child for child in children(box) if text_of(child) is not None]
    check([text_of(edit) for edit in edits] == ["10"], "the level box's edit text is not readable as 10")


def board_cells(frame):
    """The board as a table of 5 x 5 cells without headers; its cells by their numbers."""
    board = find(frame, Role.LIST, "доска делителей")
    rows, columns = Atspi.Table.get_n_rows(board), Atspi.Table.get_n_columns(board)
    check((rows, columns, board.get_child_count()) == (5, 5, 25),
          f"the board has {rows} x {columns} cells and {board.get_child_count()} children")
    for row in range(rows):
        check(Atspi.Table.get_row_header(board, row) is None, f"the board has a header for row {row}")
    for column in range(columns):
        check(Atspi.Table.get_column_header(board, column) is None, f"the board has a header for column {column}")
    cells = {}
    for index, cell in enumerate(children(board)):
        check(cell.get_role() == Role.LIST_ITEM, f"child {index} of the board is a {cell.get_role_name()}")
        at = Atspi.Table.get_accessible_at(board, index // 5, index % 5)
        check(at.get_name() == cell.get_name(), f"cell {index} is not where the table says")
        check(actions_of(cell) == ["выбрать"], f"cell {cell.get_name()} offers {actions_of(cell)}")
        cells[int(cell.get_name())] = cell
    check(len(cells) == 25, "the board's numbers are not all different")
    return cells


class Player:
    def __init__(self, game, cells, heard):
        self.game = game
        self.cells = cells
        self.heard = heard
        frame = game.frame
        self.numerator = find(frame, Role.TEXT, "числитель")
        self.denominator = find(frame, Role.TEXT, "знаменатель")
        self.money = find(frame, Role.TEXT, "деньги")
        self.money_heard = []  # every money text in the order the game showed it

    def fraction(self):
        return int(text_of(self.numerator)), int(text_of(self.denominator))

    def expect(self, numerator, denominator, money):
        """Waits for the displays to show these numbers, and for the money's change to be heard."""
        want = (str(numerator), str(denominator), str(money))
        wait_until(f"the displays to show {want}",
                   lambda: (text_of(self.numerator), text_of(self.denominator), text_of(self.money)) == want)
        if not self.money_heard or self.money_heard[-1] != str(money):
            self.money_heard.append(str(money))
            wait_until(f"the money's text change to {money}",
                       lambda: [data for _, data in self.heard.of(Heard.TEXT_INSERTED, "деньги")] == self.money_heard)

    def pick(self, number):
        """Picks the cell through its action: it divides or costs once, and is heard as the selected cell."""
        cell = self.cells[number]
        n, m = self.fraction()
        money = int(text_of(self.money))
        newly_selected = not selected(cell)
        selections = len(self.heard.of(Heard.SELECTED, str(number)))
        act(cell, "выбрать")
        if n % number == 0 and m % number == 0:
            self.expect(n // number, m // number, money + number)
        else:
            self.expect(n, m, money - number)
        if newly_selected:
            wait_until(f"the cell {number} to be heard selected",
                       lambda: (1, None) in self.heard.of(Heard.SELECTED, str(number))[selections:])
        check(selected(cell), f"the cell {number} is not selected")

    def answer_box(self, text):
        """Waits for the one alert, checks its text and closes it with its OK button."""
        alerts = wait_until(f"the alert {text!r}", self.game.alerts)
        check(len(alerts) == 1, f"{len(alerts)} alerts at once")
        shown = [text_of(a) for a in descendants(alerts[0]) if a.get_role() == Role.LABEL]
        check(text in shown, f"the alert reads {shown}, not {text!r}")
        act(find(alerts[0], Role.PUSH_BUTTON, "OK"), "Press")
        wait_until("the alert to close", lambda: not self.game.alerts())


def play(game, heard):
    frame = game.frame
    check_controls(frame)
    check_price_labels(frame)
    check_level_box(frame)
    cells = board_cells(frame)
    player = Player(game, cells, heard)
    zaporozhets = find(frame, Role.IMAGE, "Запорожец")
    lower_slot = find(frame, Role.IMAGE, "нижнее место гаража")

    # 0 over 0 at the start: every pick divides, and the "13" earns 13, once.
    player.pick(13)

    # 13 is short of the Zaporozhets: the alert, modal as a box is; a pick, a
    # deal or a hint asked for while it is open is refused, and the money stays.
    price = price_of(frame, "цена Запорожца")
    check(price > 13, f"the Zaporozhets' price {price} is no more than 13")
    act(zaporozhets, "купить")
    wait_until("the alert of the refused purchase", game.alerts)
    act(cells[13], "выбрать")
    act(find(frame, Role.PUSH_BUTTON, "ещё дробей"), "Press")
    act(find(frame, Role.PUSH_BUTTON, "подсказка"), "Press")
    player.answer_box(SHORT_OF_MONEY)
    check(player.fraction() == (0, 0), f"a fraction {player.fraction()} was dealt behind the alert")
    check(text_of(player.money) == "13", f"the money is {text_of(player.money)} after the refusal")

    # At 0 over 0 every pick earns: the board's largest number, until the money
    # makes the price; the purchase fills the lower slot.
    while int(text_of(player.money)) < price:
        player.pick(max(cells))
    money = int(text_of(player.money))
    act(zaporozhets, "купить")
    player.expect(0, 0, money - price)
    wait_until("the lower slot to describe the Zaporozhets",
               lambda: lower_slot.clear_cache() or lower_slot.get_description() == "Запорожец")
    wait_until("the lower slot's description change to be heard",
               lambda: heard.of(Heard.DESCRIPTION, "нижнее место гаража"))

    # A deal: both numbers share the factor of level 10 (2 to 10), so a board
    # number divides both; the smallest such one is picked.
    act(find(frame, Role.PUSH_BUTTON, "ещё дробей"), "Press")
    wait_until("a new fraction", lambda: text_of(player.numerator) != "0" and text_of(player.denominator) != "0")
    n, m = player.fraction()
    common = sorted(d for d in cells if n % d == 0 and m % d == 0)
    check(common, f"no board number divides both {n} and {m}")
    player.pick(common[0])

    # The hint names the smallest common divisor, or none; its fee is taken after the box.
    n, m = player.fraction()
    money = int(text_of(player.money))
    act(find(frame, Role.PUSH_BUTTON, "подсказка"), "Press")
    divisor = smallest_common_divisor(n, m)
    player.answer_box(IRREDUCIBLE if divisor is None else str(divisor))
    player.expect(n, m, money - HINT_FEE)


if __name__ == "__main__":
    sys.exit(run(on_bus(play)))
