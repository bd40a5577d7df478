#pragma once

#include "service/speech/VoiceCatalog.h"

#include <QWidget>
#include <functional>

class QVBoxLayout;
class TTSPlayer;

// The page on which the voice of one side of a deck's cards is chosen: the nine built-in
// voices, then every voice of the Azure voice list (loaded when the shell has not done so).
// A tap selects a row and plays its preview; 确定 hands the selected voice to the callback and
// closes the page; the back arrow, or a tap on the tick, closes it without a choice.
class LxStudyChoiceReadPersonWidget : public QWidget
{
    Q_OBJECT
public:
    LxStudyChoiceReadPersonWidget(QString currentVoiceId, std::function<void(const QString& voiceId)> onChosen,
        QWidget* parent = nullptr);

    const QString& selectedVoiceId() const { return m_selected; }
    const QList<VoiceCatalog::Voice>& azureVoices() const { return m_azure; }

    // A tap on the row of a voice: select it and play its preview.
    void select(const VoiceCatalog::Voice& voice);
    void confirm();
    void back();

signals:
    void azureVoicesLoaded();

private:
    void getMicsoftPerson();
    void fillAzureVoices();
    void readPersonWidgetList();
    void close();

    QString m_selected;
    std::function<void(const QString&)> m_onChosen;
    TTSPlayer* m_player = nullptr;
    QList<VoiceCatalog::Voice> m_azure;
    QVBoxLayout* m_rows = nullptr;
    bool m_closed = false;
};
