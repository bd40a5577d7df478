#include "common/CardPage.h"

#include <array>
#include <utility>

CardPage::Values CardPage::valuesFor(
    const QVariantMap& viewCard, bool front, bool backCoverShow, const QString& cardLookCss)
{
    Values values;
    values.cardLookCss = cardLookCss;
    values.noteCss = viewCard.value("css").toString();
    values.cardClass = viewCard.value("class").toString();
    values.sideClass = (front || !backCoverShow) ? QStringLiteral("ck-front") : QStringLiteral("ck-back");
    values.content = viewCard.value(front ? "qfmt" : "afmt").toString();
    return values;
}

QString CardPage::fill(const QString& pageTemplate, const Values& values)
{
    const std::array<std::pair<QString, const QString*>, 5> placeholders { {
        { QStringLiteral("::style2::"), &values.cardLookCss },
        { QStringLiteral("::style::"), &values.noteCss },
        { QStringLiteral("::class2::"), &values.sideClass },
        { QStringLiteral("::class::"), &values.cardClass },
        { QStringLiteral("::content::"), &values.content },
    } };

    QString page;
    page.reserve(pageTemplate.size() + values.content.size() + values.noteCss.size() + values.cardLookCss.size());
    qsizetype from = 0;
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
    page += QStringView(pageTemplate).sliced(from);
    return page;
}
