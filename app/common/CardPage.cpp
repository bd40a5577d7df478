/*
 * Prepares one card side's page. valuesFor takes the CSS, classes and side HTML from a view-card
 * map and adds the formula typesetter's links only when the HTML may hold a formula. fill then
 * puts these values into the template's placeholders in one left-to-right pass.
 */
#include "common/CardPage.h"

#include <QRegularExpression>

#include <array>
#include <utility>

CardPage::Values CardPage::valuesFor(
    const QVariantMap& viewCard, bool front, bool backCoverShow, const QString& cardLookCss)
{
    Values values;
    values.cardLookCss = cardLookCss;
    values.noteCss = viewCard.value("css").toString();
    values.cardClass = viewCard.value("class").toString();
    // Front gives ck-front. Back with covers shown gives ck-back. Back without covers gives
    // ck-front.
    values.sideClass = (front || !backCoverShow) ? QStringLiteral("ck-front") : QStringLiteral("ck-back");
    // A missing "qfmt" or "afmt" key gives empty content.
    values.content = viewCard.value(front ? "qfmt" : "afmt").toString();
    if (mayHoldFormula(values.content)) {
        values.mathStyle = QStringLiteral("<link rel=\"stylesheet\" href=\"katex.css\">");
        values.mathScripts = QStringLiteral("<script src=\"katex.js\"></script>\n"
                                            "<script src=\"katex-auto-render.js\"></script>\n"
                                            "<script src=\"qv-math.js\"></script>");
    }
    return values;
}

bool CardPage::mayHoldFormula(const QString& html)
{
    // Only the opening delimiters are checked, so an unclosed "\(" still loads the typesetter.
    if (html.contains(u"\\(") || html.contains(u"\\["))
        return true;
    // The typesetter reads the page's text, where "&#92;(" is a backslash too.
    static const QRegularExpression backslashReference(
        QStringLiteral("&#0*92;|&#x0*5c;|&bsol;"), QRegularExpression::CaseInsensitiveOption);
    return html.contains(backslashReference);
}

QString CardPage::fill(const QString& pageTemplate, const Values& values)
{
    const std::array<std::pair<QString, const QString*>, 7> placeholders { {
        { QStringLiteral("::style2::"), &values.cardLookCss },
        { QStringLiteral("::style::"), &values.noteCss },
        { QStringLiteral("::class2::"), &values.sideClass },
        { QStringLiteral("::class::"), &values.cardClass },
        { QStringLiteral("::content::"), &values.content },
        { QStringLiteral("::mathStyle::"), &values.mathStyle },
        { QStringLiteral("::mathScripts::"), &values.mathScripts },
    } };

    QString page;
    // Reserves room for the template plus the longer values, to cut down on reallocations.
    page.reserve(pageTemplate.size() + values.content.size() + values.noteCss.size() + values.cardLookCss.size());
    qsizetype from = 0;
    // When no placeholder starts at a "::", only the first colon is copied and the search resumes
    // one character later. In "a:::class::b", the "::" at index 1 matches nothing, "a:" is copied,
    // and "::class::" then matches at index 2.
    while (from < pageTemplate.size()) {
        const qsizetype at = pageTemplate.indexOf(u"::", from);
        if (at < 0)
            break;
        bool replaced = false;
        for (const auto& [name, value] : placeholders) {
            if (QStringView(pageTemplate).sliced(at).startsWith(name)) {
                page += QStringView(pageTemplate).sliced(from, at - from);
                page += *value;
                from = at + name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            page += QStringView(pageTemplate).sliced(from, at + 1 - from);
            from = at + 1;
        }
    }
    // Copies whatever follows the last placeholder, or the whole template when it has none.
    page += QStringView(pageTemplate).sliced(from);
    return page;
}
