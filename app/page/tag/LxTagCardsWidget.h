#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QListWidget;

// The cards that carry a tag, as a plain list of their first fields until the shared card
// cell and the review pager take over.
class LxTagCardsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxTagCardsWidget(const QList<QVariantMap>& cards, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list = nullptr;
};
