#pragma once

#include "common/Result.h"
#include "service/import/AiCardRules.h"
#include "service/import/BulkCardWriter.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

class DbService;
class Preferences;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Turns a document into question-and-answer pairs with the AI platform: the file is uploaded
// for text extraction, its text is read back and cut into sections, and the chat model is asked
// once per section; each reply's pairs are appended. Requests go one at a time. The platform's
// address, key id and signing secret are service settings (ServiceConfig); the signed token is
// never logged. Ids of the files uploaded here are remembered, so a clean-up deletes only those.
class AiCardGenerator : public QObject
{
    Q_OBJECT
public:
    // The preference holding the ids of files this program uploaded and has not deleted yet.
    static inline const QString kUploadedFilesKey = QStringLiteral("aiCardUploadedFileIds");
    static constexpr qint64 kShortTokenMs = 600000;
    static constexpr qint64 kLongTokenMs = 3000000;

    // The ids of uploaded files are kept in the given store.
    AiCardGenerator(QObject* parent, Preferences& preferences);
    ~AiCardGenerator() override;

    // The wait after a failed section and after every 30th answered one (5 s).
    void setPauseMs(int ms) { m_pauseMs = ms; }
    // The interface language the prompt is written for ("zh" by default; any other: English).
    void setLanguageCode(const QString& code) { m_languageCode = code; }

    // Uploads the file and, once the service has its text, generates pairs section by section.
    // A run still going is left (its remaining replies are dropped).
    void start(const QString& filePath);
    // The section loop ends before its next section.
    void stop() { m_stopRequested = true; }

    // The step a run ended on: reading the picked file, uploading it, reading its text back,
    // or asking for cards (some sections got no answer).
    enum class Step { None, Reading, Upload, Content, Generation };
    Step failedStep() const { return m_failedStep; }
    // What the last run's failure says, with what to do; empty when it did not fail.
    const QString& failure() const { return m_failure; }
    bool canRetry() const { return !m_running && m_failedStep != Step::None; }
    // Repeats what failed: the same file from the start, or only the sections that got no
    // answer (the pairs already made stay).
    void retry();

    // Writes one note and card per pair known now (later replies are not part of this save)
    // into the deck, or into a new top-level deck named after the file (followed by the epoch
    // seconds when that name is taken). Stops the section loop. Fails when there is no pair.
    ResultOf<BulkCardWriter::Outcome> save(DbService& db, const std::optional<QVariantMap>& deck);

    const QString& fileTitle() const { return m_fileTitle; }
    const QString& uploadText() const { return m_uploadText; }
    const QString& statusText() const { return m_statusText; }
    const QList<AiCardRules::Pair>& pairs() const { return m_pairs; }
    bool isRunning() const { return m_running; }

signals:
    // The file title, upload text or status text changed.
    void changed();
    void pairsAdded(int count);
    // A text to show the user for a moment.
    void notice(const QString& text);
    // The clean-up after a failed upload runs ("清理缓存中～") and has ended.
    void cleanupStarted();
    void cleanupFinished();
    // The run ended: after the last section, on a stop, or on a failure.
    void finished();
    // The run ended on a failure (after its notice); failure() says which step.
    void failed(const QString& message);

private:
    Preferences& prefs() const;
    QNetworkRequest request(const QString& path, qint64 tokenLifetimeMs) const;
    void onUploaded(quint64 run, QNetworkReply* reply);
    void getFileContent(quint64 run);
    void runSection(quint64 run, int position);
    void afterSection(quint64 run, int position, bool answered);
    void cleanUp(QStringList ids);
    void endRun(quint64 run);
    // Ends the run with the failure of a step; the message is shown as a notice.
    void fail(quint64 run, Step step, const QString& message);
    void runSections(const QList<int>& sections);
    void setStatus(const QString& text);
    void rememberUpload(const QString& id);
    void forgetUpload(const QString& id);

    Preferences* m_preferences = nullptr;
    QString m_languageCode = QStringLiteral("zh");
    QNetworkAccessManager* m_network = nullptr;
    int m_pauseMs = 5000;
    quint64 m_run = 0;
    bool m_running = false;
    bool m_stopRequested = false;
    QString m_fileTitle;
    QString m_uploadText;
    QString m_statusText;
    QString m_fileId;
    QString m_fileText;
    QString m_runToken;
    QStringList m_sections;
    // The indexes of m_sections this run asks for, in order, and those that got no answer.
    QList<int> m_queue;
    QList<int> m_unanswered;
    int m_answered = 0;
    QString m_filePath;
    Step m_failedStep = Step::None;
    QString m_failure;
    QList<AiCardRules::Pair> m_pairs;
};
