#pragma once

class QWidget;

namespace AppLook {

// Keeps a whole page to the readable column on wide windows: the page's own layout gets side
// margins that hold its content at most kReadableWidth wide, centred, and give the margins it
// was made with back on narrow windows. Call once the page's layout is set.
void keepPageReadable(QWidget* page);

} // namespace AppLook
