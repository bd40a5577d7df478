#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>

class QCheckBox;

// The "学习设置" sheet of the card pages: switches for the look and behaviour of card pages,
// and card actions that the opener carries out (destructive ones after a confirmation).
class LxStudyMoreSettingWidget : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void()> shareCallBack;
        std::function<void()> cancelCallBack; // optional
        std::function<void()> deleteCallBack;
        std::function<void()> suspendCallBack;
        std::function<void()> resetCallBack;
        std::function<void()> readSettingCallBack;
        std::function<void()> styleSettingCallBack;
        std::function<void()> refreshCallBack;
        std::function<void(bool)> showMediaCallBack; // optional
    };

    LxStudyMoreSettingWidget(Callbacks callbacks, QVariantMap cardRow, QWidget* parent = nullptr);

    bool cardAudioAutoPlay() const { return m_cardAudioAutoPlay; }

    // The switches, as their controls call them.
    void setSplitDrawBoard(bool v);
    void setShowMediaPlayControl(bool v);
    void setBackShowsFront(bool v);
    void setCardAudioAutoPlay(bool v);
    void setDoubleTapFlip(bool v);
    void setFullScreen(bool v);
    void setFlipAnimation(bool v);
    void setBackCoverShow(bool v);

    // The tiles.
    void undo();
    void share();
    void deleteCard();
    void suspendOrResume();
    void resetCard();
    void openReadSettings();
    void openStyleSettings();

private:
    void initState();
    void redraw();
    void closeSheet();
    void confirmThen(const QString& title, const QString& content, const QString& confirmText,
        const std::function<void()>& action);

    Callbacks m_callbacks;
    QVariantMap m_cardRow;
    bool m_cardAudioAutoPlay = false;
    QList<std::pair<QCheckBox*, std::function<bool()>>> m_switches;
};
