#pragma once

#include "common/OrderedJson.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What a new collection holds besides its tables: the collection settings, the default deck
// and options group, and the guide notes. Members are in the order they are stored.
class DefaultCollection {
public:
    static constexpr qint64 kBasicModelId = 1000000000000;
    // The built-in note types of "assets/defaultModels.txt", in their order.
    static const QStringList& builtInModelIds();

    static OJson conf();
    // The deck "1"; also the template of a new deck when a collection has no deck at all.
    static OJson deck();
    static OJson deckConf();
    // Front and back of the three guide notes; Chinese for "zh", English for any other code.
    static QList<QPair<QString, QString>> guideNotes(const QString& languageCode);
};
