#pragma once

#include <QString>

// The program's log: "appi:"-prefixed information and plain error lines.
namespace applog {
void i(const QString& message);
void e(const QString& message);
}
