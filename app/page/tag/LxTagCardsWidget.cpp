#include "page/tag/LxTagCardsWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "service/DbService.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

LxTagCardsWidget::LxTagCardsWidget(const QList<QVariantMap>& cards, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("%1 %2").arg(cards.size()).arg(changeLangeString("张")));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("color: #333333; font-size: 16px; font-weight: 500;");
    layout->addWidget(title);
    m_list = new QListWidget;
    m_list->setStyleSheet("QListWidget { background: white; border: none; border-radius: 12px; font-size: 14px;"
                          " color: #333333; padding: 8px; } QListWidget::item { padding: 8px; }");
    for (const QVariantMap& card : cards) {
        QString text;
        try {
            if (const auto note = app().db().queryOne("notes", "id = ?", { card.value("nid") }))
                text = note->value("sfld").toString();
        } catch (const std::exception& e) {
            app().e(QStringLiteral("tag cards: note of card %1: %2").arg(card.value("id").toLongLong()).arg(e.what()));
        }
        m_list->addItem(text);
    }
    layout->addWidget(m_list, 1);
}
