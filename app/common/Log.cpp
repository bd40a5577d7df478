#include "common/Log.h"

#include <QtDebug>

namespace applog {

void i(const QString& message) { qInfo().noquote() << "appi:" + message; }

void e(const QString& message) { qCritical().noquote() << message; }

}
