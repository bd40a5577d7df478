#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

// Writes a captured picture (PNG bytes) to a new file named after the local time, in ISO-8601
// form with milliseconds, ending in ".png"; a name taken already gets "-1", "-2", ... The
// folder is made when missing.
class CaptureFile {
public:
    static ResultOf<QString> write(const QByteArray& png, const QString& folder, qint64 epochMilliseconds);
};
