#pragma once

#include <QString>

// The program's log, the one way app code writes to it: "appi:"-prefixed information, plain
// warnings and error lines. common/LogValues.h adds the forms that take several values.
namespace applog {
void i(const QString& message);
void w(const QString& message);
void e(const QString& message);
}
