#pragma once

class QApplication;
class QFont;
class QScrollArea;
class QString;

// The look every screen shares, set once when the application starts: one CJK-capable
// interface font whatever the locale, focus frames only for keyboard focus, thin scroll bars.
namespace AppLook {
void apply(QApplication& application);
// The interface font family ("Noto Sans CJK SC" when installed).
const char* fontFamily();
// True while focus moves by the keyboard; a pointer press ends it.
bool keyboardFocusShown();
// The narrowest width, at most maxWidth, at which the text wraps into no more lines than at
// maxWidth: wrapped dialog texts get lines of even length instead of a lone last character.
int balancedTextWidth(const QFont& font, const QString& text, int maxWidth);
// Rows, option lists and text keep to this width on wide windows, centred: a label and its value
// stay within one glance.
constexpr int kReadableWidth = 960;
// Keeps the scroll area's content at most kReadableWidth wide, centred (the scroll area must
// hold its widget already and resize it).
void centreReadable(QScrollArea* scroll);
}
