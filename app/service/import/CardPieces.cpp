/*
 * Turns pasted text or spreadsheet rows into one field list per note, and both paths apply the
 * choice-type rewrite to the second field. fromText splits first on the card separator and then on
 * the field separator, while fromRows pads short rows. withLineFeeds reduces every line break to
 * "\n", so the rest of the code only has to look for that one character. exampleText supplies the
 * placeholder content for each note type.
 */
#include "service/import/CardPieces.h"

#include <algorithm>

namespace {

QStringList splitAt(const QString& text, const QString& separator)
{
    // QString::split with an empty separator would cut between every character, so an empty
    // separator returns the whole text as one item.
    if (separator.isEmpty())
        return { text };
    return text.split(separator);
}

bool isLineBreak(QChar c)
{
    // A plain '\n' is not in this set: it is already the target form, so withLineFeeds leaves it
    // alone.
    return c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

void rewriteChoice(QStringList& fields, qint64 modelId)
{
    if (fields.size() >= 2 && CardPieces::isChoiceModel(modelId))
        fields[1] = CardPieces::choiceOptions(fields[1]);
}

} // namespace

bool CardPieces::isChoiceModel(qint64 modelId)
{
    return modelId == kChoiceModelId || modelId == kChoiceModelId2;
}

QList<QStringList> CardPieces::fromText(
    const QString& content, const QString& fieldSeparator, const QString& cardSeparator, qint64 modelId)
{
    QList<QStringList> pieces;
    for (QString piece : splitAt(content, cardSeparator)) {
        // Only one leading "\n" is dropped. With card separator "//" and content "a\n//\nb", the
        // pieces are "a\n" and "\nb"; the second becomes "b", and the first keeps its trailing
        // break.
        if (piece.startsWith(QLatin1Char('\n')))
            piece.remove(0, 1);
        QStringList fields = splitAt(piece, fieldSeparator);
        rewriteChoice(fields, modelId);
        pieces.append(std::move(fields));
    }
    return pieces;
}

QList<QStringList> CardPieces::fromRows(const QList<QStringList>& rows, qint64 modelId)
{
    QList<QStringList> pieces;
    pieces.reserve(rows.size());
    for (QStringList fields : rows) {
        // Only one cell is appended, so a row with no cells ends with a single empty field.
        if (fields.size() < 2)
            fields.append(QString());
        rewriteChoice(fields, modelId);
        pieces.append(std::move(fields));
    }
    return pieces;
}

QString CardPieces::withLineFeeds(QString text)
{
    // Text without any break is returned before data() is called, so a shared string is not
    // detached.
    const auto first = std::find_if(text.cbegin(), text.cend(), isLineBreak);
    if (first == text.cend())
        return text;
    qsizetype kept = first - text.cbegin();
    const qsizetype size = text.size();
    QChar* chars = text.data();
    // Compacts in place: kept is the write index and never passes i. A "\r" directly before "\n"
    // is skipped, and the "\n" is copied on the next step. For example, "a\r\r\nb" becomes
    // "a\n\nb".
    for (qsizetype i = kept; i < size; ++i) {
        const QChar c = chars[i];
        if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            continue;
        chars[kept++] = isLineBreak(c) ? QChar(u'\n') : c;
    }
    text.truncate(kept);
    return text;
}

QString CardPieces::choiceOptions(const QString& field)
{
    if (!field.contains(QLatin1Char('\n')))
        return field;
    QString joined;
    // SkipEmptyParts drops blank lines, so "A\n\nB\n" becomes "<p>A</p><p>B</p>".
    for (const QString& line : field.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        joined += QStringLiteral("<p>") + line + QStringLiteral("</p>");
    return joined;
}

QString CardPieces::exampleText(
    qint64 modelId, const QStringList& fieldNames, const QString& fieldSeparator, const QString& cardSeparator)
{
    switch (modelId) {
    case 1000000000000LL:
        return QStringLiteral("《静夜思》的作者是谁？** 作者是李白\n//\n《春夜喜雨》的作者是谁？**作者是杜甫");
    case 1000000000001LL:
        return QStringLiteral("《静夜思》的作者是谁？**李白\n杜甫\n屈原\n王维**1**作者是李白\n//\n"
                              "《春夜喜雨》的作者是谁？**李白\n杜甫\n屈原\n王维**2**作者是杜甫");
    case 1000000000002LL:
        return QStringLiteral("《静夜思》的作者是{{c1::李白}}** 作者是李白\n//\n《春夜喜雨》的作者是{{c1::杜甫}}**作者是杜甫");
    case 1000000000003LL:
        return QStringLiteral("《静夜思》的作者是谁？**李白||杜甫||屈原||王维**1**作者是李白\n//\n"
                              "《春夜喜雨》的作者是谁？**李白||杜甫||屈原||王维**2**作者是杜甫");
    case 1000000000004LL:
        return QStringLiteral("《静夜思》的作者是谁？** 作者是李白**李白最出名的作品\n//\n"
                              "《春夜喜雨》的作者是谁？**作者是杜甫**杜甫最出名的作品");
    default: {
        // With fields Front and Back, separator "**" and card separator "//", the example is
        // "Front**Back\n//\nFront**Back".
        const QString names = fieldNames.join(fieldSeparator);
        return names + QLatin1Char('\n') + cardSeparator + QLatin1Char('\n') + names;
    }
    }
}
