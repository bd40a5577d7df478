#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How text and spreadsheet rows become the fields of new notes: one list of fields per note.
class CardPieces
{
public:
    // The two built-in choice note types, whose second field holds the options.
    static constexpr qint64 kChoiceModelId = 1000000000001LL;
    static constexpr qint64 kChoiceModelId2 = 1000000000003LL;
    static bool isChoiceModel(qint64 modelId);

    // The content cut at every card separator into pieces (empty ones too), each without its
    // one leading line break and cut at every field separator into fields. An empty separator
    // cuts nothing. The choice types' second field is rewritten (choiceOptions).
    static QList<QStringList> fromText(
        const QString& content, const QString& fieldSeparator, const QString& cardSeparator, qint64 modelId);
    // Spreadsheet rows as fields: a row of fewer than two cells gets one empty cell, and the
    // choice types' second cell is rewritten like a text piece's.
    static QList<QStringList> fromRows(const QList<QStringList>& rows, qint64 modelId);

    // The text with every kind of line break ("\r\n", a lone "\r", U+2028, U+2029) made "\n", the
    // one break the pieces are cut into lines at, in one pass: "\r\r\n" is two breaks.
    static QString withLineFeeds(QString text);

    // A choice type's options typed one per line: each non-empty line as its own paragraph.
    // A text without a line break stays as it is.
    static QString choiceOptions(const QString& field);

    // The example shown in the empty content box for a note type: the built-in types have
    // their own; any other shows its field names joined with the field separator, twice,
    // around the card separator.
    static QString exampleText(
        qint64 modelId, const QStringList& fieldNames, const QString& fieldSeparator, const QString& cardSeparator);
};
