/*
 * Builds card CSS from the card-look preferences by filling a fixed template. Each preference that
 * is present replaces its placeholder, and each absent one removes its whole declaration. A second
 * rule set repeats size and alignment with !important, and viewerCardLookCss joins both using the
 * shared store.
 */
#include "common/CardCss.h"

#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "common/StringUtil.h"

namespace {
// Changes only the first occurrence and does nothing when the text is not found; each placeholder
// appears once in the template.
void replaceFirst(QString& text, const QString& what, const QString& with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
}
}

QString defautCss() { return defautCss(appprefs::store()); }

QString defautCss(const Preferences& preferences)
{
    QString css = QStringLiteral(".card { \n font-size: **font_size**px; \n text-align: **text_align**;  \n "
                                 "background-color: **background_color**; \n display:flex;\n align-items: "
                                 "**align_items**;\n min-height:100vh;\n } ");

    if (auto size = preferences.getDouble("settingFontSize"))
        replaceFirst(css, "**font_size**", StringUtil::formatDouble(*size));
    else
        replaceFirst(css, "\n font-size: **font_size**px;", "");

    if (auto align = preferences.getString("settingAlignStr"))
        replaceFirst(css, "**text_align**", *align);
    else
        replaceFirst(css, "\n text-align: **text_align**;", "");

    auto color = preferences.getString("settingBackColorStr");
    if (!color)
        replaceFirst(css, "\n background-color: **background_color**;", "");
    else if (*color == "#000000")
        replaceFirst(css, "background-color: **background_color**;",
            "background-color: #000000; \n filter: invert(1);");
    else
        replaceFirst(css, "**background_color**", *color);

    auto layout = preferences.getString("settingLayoutStr");
    // With no layout, the flex, align-items and min-height lines all go. "top" gives flex-start,
    // "center" gives center, and any other value gives flex-end.
    if (!layout)
        replaceFirst(css, "display:flex;\n align-items: **align_items**;\n min-height:100vh;\n", "");
    else if (*layout == "top")
        replaceFirst(css, "**align_items**", "flex-start");
    else if (*layout == "center")
        replaceFirst(css, "**align_items**", "center");
    else
        replaceFirst(css, "**align_items**", "flex-end");
    return css;
}

QString cardLookPriorityCss(const Preferences& preferences)
{
    QString rules;
    if (auto size = preferences.getDouble("settingFontSize"))
        rules += QStringLiteral(" font-size: %1px !important;").arg(StringUtil::formatDouble(*size));
    if (auto align = preferences.getString("settingAlignStr"))
        rules += QStringLiteral(" text-align: %1 !important;").arg(*align);
    // The rules go in a separate .card block on a new line; with neither preference present,
    // nothing is appended.
    return rules.isEmpty() ? QString() : QStringLiteral("\n.card {") + rules + QStringLiteral(" }");
}

QString viewerCardLookCss()
{
    const Preferences& preferences = appprefs::store();
    // The priority rules come after the default rules so they follow it in the page.
    return defautCss(preferences) + cardLookPriorityCss(preferences);
}
