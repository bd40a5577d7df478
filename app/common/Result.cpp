/*
 * Formats an untyped outcome as one log line, choosing how its data is shown.
 */
#include "common/Result.h"

#include <QJsonDocument>
#include <QJsonValue>

template <> QString ResultOf<QVariant>::toString() const
{
    QString shown;
    if (!data.isValid() || data.isNull())
        shown = QStringLiteral("null");
    else if (data.canConvert<QString>() && data.typeId() != QMetaType::QVariantList
        && data.typeId() != QMetaType::QVariantMap)
        shown = data.toString();
    else
        shown = QString::fromUtf8(QJsonDocument::fromVariant(data).toJson(QJsonDocument::Compact));
    return QStringLiteral("Result{code: %1, message: %2, data: %3}").arg(code).arg(message, shown);
}
