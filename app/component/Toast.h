#pragma once

#include <QString>

class QWidget;

// A short message in the centre of the window, white on translucent black.
class Toast
{
public:
    static void show(QWidget* host, const QString& message, int durationMs = 2000);
};
