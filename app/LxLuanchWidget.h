#pragma once

#include <QWidget>

// The launch screen. It fires "luancherBack" 3 s after it first shows, also when it has been
// replaced in the meantime.
class LxLuanchWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxLuanchWidget(QWidget* parent = nullptr);

    static int launchDelayMs();
    // Shortens the 3 s wait (tests).
    static void setLaunchDelayMsForTesting(int ms);
};
