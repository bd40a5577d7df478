#pragma once

#include <QString>

// The scripts the card view runs in its page and how their results are read.
class CardViewScript
{
public:
    static QString innerTextScript() { return QStringLiteral("document.documentElement.innerText"); }
    static QString scrollYScript() { return QStringLiteral("window.scrollY.toString()"); }

    // The page text prepared for reading aloud. The web view may hand the text back JSON-quoted
    // (surrounding quotes, escaped line breaks): such a text is decoded, anything else is used
    // as it came. An empty result stays empty.
    static QString textForReading(const QString& innerText);

    // The vertical position from the result of scrollYScript (quotes removed; 0 when it is not a
    // number).
    static double parseScrollY(const QString& result);
    // "window.scrollTo(0, <y>)" with y printed with a fractional part (50.0); not clamped, the
    // page clamps.
    static QString scrollToScript(double y);
};
