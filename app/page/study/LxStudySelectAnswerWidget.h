#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>

class QHBoxLayout;

// The answer bar shown under the answer side: two, three or four buttons with the time until
// the card would come back. A tap hands the button's seconds, its label and the right-most
// button's seconds to the study screen; the bar itself writes nothing.
class LxStudySelectAnswerWidget : public QWidget {
    Q_OBJECT
public:
    using SelectCallBack = std::function<void(qint64 seconds, const QString& label, qint64 rightMostSeconds)>;

    // `today` is the collection's day index the previews count due dates in.
    LxStudySelectAnswerWidget(const QVariantMap& deckConf, const QVariantMap& CardMap, int today,
        SelectCallBack selectCallBack, QWidget* parent = nullptr);

    // A later build of the study screen: recomputes the previews for the card within the
    // layout chosen when the bar appeared, and accepts one tap again. After an answer that
    // could not be stored the screen hands the same card again, so it can be retried.
    void setCardMap(const QVariantMap& CardMap);
    // Gives the keyboard focus to the leftmost rating; Tab then walks the others.
    void focusFirstAnswer();

    int btnCount() const { return m_btnCount; }
    qint64 lastBtnIvl() const { return m_lastBtnIvl; }
    // False after a tap, until the next card arrives: a second tap on the same card is ignored.
    bool acceptsAnswer() const { return m_acceptsAnswer; }

private:
    int loadBtnCount() const;
    void loadWidgets();
    void onTap(qint64 seconds, const QString& label);

    QVariantMap m_deckConf;
    int m_today = 0;
    QVariantMap m_cardMap;
    SelectCallBack m_selectCallBack;
    int m_btnCount = 3;
    qint64 m_lastBtnIvl = 0;
    bool m_acceptsAnswer = true;
    QHBoxLayout* m_row;
};
