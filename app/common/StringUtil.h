#pragma once

#include "common/CoverRandom.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <utility>

class StringUtil
{
public:
    // Where random cover hides pieces of a text: [start, end) in the text's positions.
    using CoverPieces = QVarLengthArray<std::pair<qsizetype, qsizetype>, 128>;

    // Covers random short pieces of the text with tappable spans (random-cover study mode).
    static QString generateCloze(const QString& text, CoverRandom& random);
    // The pieces generateCloze covers, drawn as it draws them, appended to `pieces` shifted by
    // `offset`.
    static void pickCoverPieces(QStringView text, CoverRandom& random, qsizetype offset, CoverPieces& pieces);
    // The text with each of the pieces (in order, apart) wrapped in a cover.
    static QString withCovers(QStringView text, const CoverPieces& pieces);
    // The visible text of an HTML fragment: comments, scripts and tags taken out, a line break
    // for each block tag, "&nbsp;" as a space.
    static QString visibleText(const QString& html);
    // The visible, non-empty text lines of an HTML fragment.
    static QStringList extractTextSegments(const QString& html);
    // The first place at or after `from` where `needle` (not empty) starts, or -1. Looks for
    // the needle's first character and compares the rest, which is quick where that character
    // is rare.
    static qsizetype indexOf(QStringView text, QLatin1String needle, qsizetype from = 0);
    // The same for a needle of any characters, looked for with a plain loop: for short texts,
    // where calling the library's search costs more than the search.
    static qsizetype indexOf(QStringView text, QStringView needle, qsizetype from = 0);
    static QString removeHtmlTags(const QString& html);
    // Turns spaces into pauses for the speech engine.
    static QString processStringForTTS(const QString& text);
    // A number as the card CSS and stored settings print it: 18 gives "18.0", 23.5 gives "23.5".
    static QString formatDouble(double value);
};
