#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;

// A GET of one file streamed to disk that stops as soon as the body passes a byte limit: an
// endless or oversized reply costs neither memory (the network buffer is capped, every chunk
// goes straight to the file) nor more disk than the limit. A reply that announces a larger
// body is refused before any of it is read.
//
// The session token goes only to the maker's server; redirects are followed by hand (at most
// five, never from https to http). The download is a child of its context: destroying the
// context aborts it and no callback runs. Exactly one callback of done runs otherwise; a
// failed download leaves no file at the path.
class StreamedDownload : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        bool ok = false;
        bool tooLarge = false; // the body passed maxBytes (or announced that it would)
        QString error; // what failed, for the log
        bool tooSlow = false; // the body came slower than the download floor and was stopped
    };
    using Progress = std::function<void(double)>; // received / total; -1 while the total is unknown
    using Done = std::function<void(const Outcome&)>;

    static void start(QObject* context, const QUrl& url, const QString& path, qint64 maxBytes, Progress progress,
        Done done);

private:
    StreamedDownload(QObject* context, QString path, qint64 maxBytes, Progress progress, Done done);
    void send(const QUrl& url);
    void readBody();
    void onFinished(QNetworkReply* reply);
    void fail(const QString& error, bool tooLarge = false);
    void end(Outcome outcome);

    QString m_path;
    QFile m_file;
    qint64 m_maxBytes;
    qint64 m_written = 0;
    int m_redirects = 0;
    bool m_ended = false;
    QPointer<QNetworkReply> m_reply;
    Outcome m_stop; // why the reply was aborted, when it was
    bool m_stopped = false;
    Progress m_progress;
    Done m_done;
};
