#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class DioManager;
class QNetworkReply;
class QSaveFile;

// One running download into a file of the program's folders. The bytes go to a temporary file
// beside the target as they arrive (only a small buffer is held in memory) and replace it only
// when the whole reply (status 200) has arrived, so a failed or abandoned download leaves no
// partial file and an older copy intact. A body past the size limit (announced or counted) is
// stopped there and fails; so is one that has all but stopped moving (the download time-outs'
// pace floor).
//
// Redirects are followed by hand (at most five, never from https to http) so that the session
// token goes only to the server itself. The object deletes itself when done, and at once when
// the caller's context is destroyed (the reply is aborted, no callback runs).
class FileDownload : public QObject
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void(double)> onProgress; // received / total; -1 while the total is unknown
        std::function<void()> success;
        std::function<void()> error;
        std::function<void(qint64 received, qint64 total)> onBytes; // total -1 while unknown
        std::function<void(const QString& reason)> onFailure; // before error, in the user's words
    };

    FileDownload(DioManager* manager, const QObject* context, QUrl url, QString localPath, qint64 maxBytes,
        Callbacks callbacks);
    ~FileDownload() override;

    // Opens the temporary file and sends the request; false (with nothing sent) when the file
    // cannot be created.
    bool start();

    // True when the path is absolute and stays inside the program's data folder (user and
    // documents folders) or cache folder once ".." and symbolic links are resolved. Creates the
    // missing parent folders of an accepted path.
    static bool isAllowedTarget(const QString& localPath);

private:
    void send(const QUrl& url);
    void onReadyRead();
    void onFinished(QNetworkReply* reply);
    void finish(bool ok);
    void stopTooLarge();
    bool contextGone() const { return m_tied && m_context.isNull(); }

    DioManager* m_manager;
    QPointer<const QObject> m_context;
    bool m_tied;
    QUrl m_url;
    QString m_localPath;
    Callbacks m_callbacks;
    std::unique_ptr<QSaveFile> m_file;
    QPointer<QNetworkReply> m_reply;
    qint64 m_maxBytes;
    qint64 m_written = 0;
    bool m_tooLarge = false;
    bool m_tooSlow = false; // it all but stood still and was stopped
    int m_redirects = 0;
    bool m_done = false;
};
