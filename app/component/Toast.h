#pragma once

#include <QString>

class QWidget;

// A short message in the centre of the window, white on translucent black. A window shows one
// at a time: a message that comes while another is shown waits until that one has had its
// whole time, so two that come together are read one after the other, in order. The same
// message again, as the one shown or the last one waiting, is merged into it.
class Toast
{
public:
    static void show(QWidget* host, const QString& message, int durationMs = 2000);
    // Every toast stays this long instead of its own time (0: its own); tests shorten it.
    static void setDisplayTimeForTesting(int ms);
};
