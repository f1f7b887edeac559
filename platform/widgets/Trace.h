// Trace.h: lines a person or a desktop test can ask the program to write about what it does,
// by category, on the standard error. Silent unless asked for, with the toolkit's logging
// rules: QT_LOGGING_RULES="settings.popups=true" turns one category on, "settings.*=true" all.
#pragma once

#include <string>
#include <string_view>

class TCustomForm;
class TWinControl;

// Whether the category is being traced; to skip building a line no one reads.
bool Tracing(std::string_view Category);
// Writes "Category: Text" when the category is being traced.
void Trace(std::string_view Category, std::string_view Text);
// How a line names a control: its window's caption and its own name (its class's where it has
// none), or "-" for the window itself.
std::string TracedControl(const TCustomForm* Form, const TWinControl* Control);
