#pragma once

#include <QString>
#include <QVariantMap>

// The card viewer page: the page template with its placeholders filled from a view card.
class CardPage
{
public:
    struct Values
    {
        QString cardLookCss; // "::style2::"
        QString noteCss; // "::style::"
        QString cardClass; // "::class::"
        QString sideClass; // "::class2::"
        QString content; // "::content::"
        // The formula typesetter's style sheet and scripts, only on a side that has a formula:
        // the page of a plain card does not load them.
        QString mathStyle; // "::mathStyle::"
        QString mathScripts; // "::mathScripts::"
    };

    // The values of one side: the front page always gets "ck-front"; the back page "ck-back"
    // when covers are shown on the back, else "ck-front".
    static Values valuesFor(const QVariantMap& viewCard, bool front, bool backCoverShow, const QString& cardLookCss);

    // Whether the side's HTML may hold a formula the page typesets: TeX between \( and \) or \[ and
    // \], the backslash written as it is or as a character reference.
    static bool mayHoldFormula(const QString& html);

    // Replaces every placeholder of the template. Inserted values are not searched again, so a
    // card whose CSS or HTML happens to contain a placeholder text keeps it as written.
    static QString fill(const QString& pageTemplate, const Values& values);
};
