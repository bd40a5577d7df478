#pragma once

#include "common/CoverRandom.h"

#include <QString>
#include <QStringList>

class StringUtil
{
public:
    // Covers random short pieces of the text with tappable spans (random-cover study mode).
    static QString generateCloze(const QString& text, CoverRandom& random);
    // The visible, non-empty text lines of an HTML fragment.
    static QStringList extractTextSegments(const QString& html);
    static QString removeHtmlTags(const QString& html);
    // Turns spaces into pauses for the speech engine.
    static QString processStringForTTS(const QString& text);
    // A number as the card CSS and stored settings print it: 18 gives "18.0", 23.5 gives "23.5".
    static QString formatDouble(double value);
};
