/*
 * Writes each message unquoted to Qt's info, warning or critical log. Only information lines get
 * the "appi:" prefix.
 */
#include "common/Log.h"

#include <QtDebug>

namespace applog {

void i(const QString& message) { qInfo().noquote() << "appi:" + message; }

void w(const QString& message) { qWarning().noquote() << message; }

void e(const QString& message) { qCritical().noquote() << message; }

}
