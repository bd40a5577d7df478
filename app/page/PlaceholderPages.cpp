// Constructors of the pages that are still plain placeholders.
#include "common/Translations.h"
#include "page/data/LxEasyStudyDataWidget.h"
#include "page/data/LxStudyTrendWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

template <typename Page> void comingSoon(Page* page, const char* name)
{
    page->setObjectName(QString::fromLatin1(name));
    page->addComingSoon();
}

} // namespace

LxStudyTrendWidget::LxStudyTrendWidget(QWidget* parent)
    : PlaceholderPage(changeLangeString("学习排行榜"), parent)
{
    comingSoon(this, "LxStudyTrendWidget");
}

LxEasyStudyDataWidget::LxEasyStudyDataWidget(const QString& summary, QWidget* parent)
    : PlaceholderPage(changeLangeString("学习记录"), parent)
{
    setObjectName("LxEasyStudyDataWidget");
    auto* text = new QLabel(summary);
    text->setObjectName("studySummary");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet("font-size: 16px; color: #333333; padding: 24px;");
    body()->addWidget(text);
    body()->addStretch(1);
}

#define IMPORTER_PAGE(Class, title)                                                                        \
    Class::Class(std::function<void()>, QWidget* parent)                                                   \
        : PlaceholderPage(changeLangeString(title), parent)                                                \
    {                                                                                                      \
        comingSoon(this, #Class);                                                                          \
    }

