#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class ClipPlayer;
class QPlainTextEdit;
class QPushButton;
class TTSPlayer;

// The speech clip sheet of the card editor: a text of at most 150 characters, one of 13
// languages, "转换" has it spoken by a cloud voice (kept in the speech cache, so the same text
// and voice is never requested twice), the play button plays it and "插入" hands the clip's
// path to `onClipInserted`.
class LxCreatTTSWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxCharacters = 150;
    static const QStringList& languageCodes();

    explicit LxCreatTTSWidget(std::function<void(const QString& path)> onClipInserted, QWidget* parent = nullptr);
    ~LxCreatTTSWidget() override;

    // The voice of a language: the fixed voices of English, Chinese and Japanese, else the first
    // cloud voice whose short name starts with the language's code ("" when none does).
    static QString voiceFor(int languageIndex, const QStringList& voiceNames);

    void selectLanguage(int index);
    void convert();
    void insertClip();
    void togglePlay();

    int selectedLanguage() const { return m_selectedLanguage; }
    const QString& clipPath() const { return m_clipPath; }
    bool isConverting() const { return m_converting; }
    QPlainTextEdit* textField() const { return m_text; }
    QPushButton* convertButton() const { return m_convert; }
    QPushButton* insertButton() const { return m_insert; }
    QPushButton* playButton() const { return m_play; }
    QPushButton* languageChip(int index) const { return m_chips.value(index); }
    QLabel* notice() const { return m_notice; }

signals:
    // A conversion ended: with a clip, or without one (the notice says why).
    void conversionFinished(bool produced);

private:
    void loadVoices();
    void setClip(const QString& path);
    void refresh();
    void ensurePlayer();

    std::function<void(const QString&)> m_onClipInserted;
    int m_selectedLanguage = 0;
    QStringList m_voiceItems;
    QString m_clipPath;
    bool m_playing = false;
    bool m_converting = false;
    double m_rate = 1.0;
    quint64 m_conversion = 0;
    TTSPlayer* m_speech = nullptr;
    std::unique_ptr<ClipPlayer> m_player;
    QList<QPushButton*> m_chips;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_convert = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_play = nullptr;
    QLabel* m_notice = nullptr;
};
