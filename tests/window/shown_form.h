#pragma once

#include <QTest>
#include <memory>

#include "unit1.h"

// The window as the player first meets it: built, shown and active.
// Xvfb has no window manager, so the test asks for the activation itself.
inline std::unique_ptr<TForm1> ShowForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}
