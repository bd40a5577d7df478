#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The parts of a note type (an entry of the collection's "models") that cards are rendered from.
class NoteType {
public:
    struct Template {
        QString name;
        QString qfmt;
        QString afmt;
    };

    QString id;
    // Changes whenever the note type is edited.
    qint64 mod = 0;
    // Field names in the order of the note type's list; a note's values follow this order.
    QStringList fieldNames;
    QList<Template> templates;
    // 0 standard; anything else is a cloze note type.
    int type = 0;
    QString css;

    bool isCloze() const { return type != 0; }

    static NoteType fromJson(const QJsonObject& model);
};
