#pragma once

#include <QString>

class QWidget;

// A short message in the centre of the window, white on translucent black. A window shows one
// at a time: a message that comes while another is shown waits until that one has had its
// whole time, so two that come together are read one after the other, in order. The same
// message again, as the one shown or one waiting, is merged into it. Few wait: the oldest
// gives way to a newer one, and one whose page has been left, or that has waited too long to
// be about what is on screen now, is dropped when its turn comes.
class Toast
{
public:
    static void show(QWidget* host, const QString& message, int durationMs = 2000);
    // Every toast stays this long instead of its own time (0: its own); tests shorten it.
    static void setDisplayTimeForTesting(int ms);
    // How long a toast may wait for its turn (0: the program's own time); tests set it.
    static void setLongestWaitForTesting(int ms);
};
