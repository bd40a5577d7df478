#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class OverlayRoute;

// The history of one card: created, last changed, how often answered and one line per answer
// with its time and grade, read from the review log when the panel is made. Reads only.
class LxDeckCardInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxDeckCardInfoWidget(const QVariantMap& cardMap, QWidget* parent = nullptr);

    // Shows the panel for the card in a bottom sheet over the context's page.
    static OverlayRoute* show(QWidget* context, const QVariantMap& cardMap);

    void getCardInfo();
    const QString& infoText() const { return m_infoText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantMap m_card;
    QString m_infoText;
    QLabel* m_text;
};
