#pragma once

#include "SpeechTypes.h"

namespace speech {

// Brings any rate and channel count down to 16 kHz mono, keeping its place across chunks.
class Resampler
{
public:
    void push(const AudioChunk& chunk, QVector<qint16>& out);

private:
    int m_rate = 0;
    qint64 m_position = 0; // of the next output sample, from the start of the next chunk
    qint16 m_last = 0;
    bool m_haveLast = false;
};

// Recognises English on this machine with PocketSphinx and its US English model. Each task
// decodes on a thread of its own; results reach the handler on the main thread. A final result
// comes when the speaker falls silent after speaking, or when the audio ends; with punctuation
// asked for, its text ends in a full stop.
class PocketSphinxRecognizer : public SpeechRecognizer
{
public:
    struct Model
    {
        QString acoustic; // folder of the acoustic model
        QString languageModel;
        QString dictionary;
        bool isComplete() const;
    };
    static Model installedEnglishModel();

    explicit PocketSphinxRecognizer(Model model);
    QString localeName() const override { return QStringLiteral("en-US"); }
    std::shared_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request, ResultHandler handler) override;

private:
    Model m_model;
};

// The recogniser for a locale name ("en_US", "zh-CN", ...), or none when no installed model
// speaks its language.
std::unique_ptr<SpeechRecognizer> makeRecognizer(const QString& localeName);

} // namespace speech
