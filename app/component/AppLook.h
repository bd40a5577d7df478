#pragma once

class QApplication;

// The look every screen shares, set once when the application starts: one CJK-capable
// interface font whatever the locale, focus frames only for keyboard focus, thin scroll bars.
namespace AppLook {
void apply(QApplication& application);
// The interface font family ("Noto Sans CJK SC" when installed).
const char* fontFamily();
// True while focus moves by the keyboard; a pointer press ends it.
bool keyboardFocusShown();
}
