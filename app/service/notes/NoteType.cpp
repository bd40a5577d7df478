/*
 * Builds a NoteType from one entry of the collection's models. Fields and templates are taken in
 * array order, and absent keys give empty strings, zero or empty lists.
 */
#include "service/notes/NoteType.h"

#include <QJsonArray>

NoteType NoteType::fromJson(const QJsonObject& model)
{
    NoteType noteType;
    const QJsonValue id = model.value(QLatin1String("id"));
    // A numeric id is written as a whole number (1700000000000.0 gives "1700000000000"). A string
    // id is kept as it is.
    noteType.id = id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
    noteType.mod = qint64(model.value(QLatin1String("mod")).toDouble());
    for (const QJsonValue& field : model.value(QLatin1String("flds")).toArray())
        noteType.fieldNames.append(field.toObject().value(QLatin1String("name")).toString());
    for (const QJsonValue& value : model.value(QLatin1String("tmpls")).toArray()) {
        const QJsonObject tmpl = value.toObject();
        noteType.templates.append({ tmpl.value(QLatin1String("name")).toString(),
            tmpl.value(QLatin1String("qfmt")).toString(), tmpl.value(QLatin1String("afmt")).toString() });
    }
    noteType.type = model.value(QLatin1String("type")).toInt();
    noteType.css = model.value(QLatin1String("css")).toString();
    return noteType;
}
