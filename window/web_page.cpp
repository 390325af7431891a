/*
 * Sets the screen element's CSS width and height to the window's size in pixels, or does nothing
 * if the page lacks that element.
 */
#include "web_page.h"

#include <emscripten/val.h>
#include <string>

#include "drobi_facts.h"

void FitPageToWindow(QSize window) {
    using emscripten::val;
    const val screen = val::global("document").call<val>("getElementById", std::string(WebScreenId));
    if (screen.isNull()) return;
    val style = screen["style"];
    style.set("width", std::to_string(window.width()) + "px");
    style.set("height", std::to_string(window.height()) + "px");
}
