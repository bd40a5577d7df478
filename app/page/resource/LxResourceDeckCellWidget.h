#pragma once

#include <QVariantMap>
#include <QWidget>

// One marketplace resource in a list: cover, title, learners and price. A click opens the
// resource's detail page.
class LxResourceDeckCellWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxResourceDeckCellWidget(const QVariantMap& resourceMap, QWidget* parent = nullptr);

    const QVariantMap& resourceMap() const { return m_resourceMap; }
    qint64 resourceId() const { return m_resourceMap.value("resource_id").toLongLong(); }

    // The price as shown: "免费" for the text "0.00", else the price's text form (a number 0
    // is "0", not free).
    static bool isFree(const QVariant& price);

signals:
    void tapped(qint64 resourceId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantMap m_resourceMap;
};
