#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// How a sync run reaches the maker's server: JSON posts and the upload of the collection zip.
// Each answer arrives through its callback on the thread that made the request, never from
// within the call that made it. After cancel() no callback of an earlier request runs.
class SyncTransport {
public:
    // The body of a reply with a 2xx status, or why there is none (no connection, a time-out,
    // an HTTP error status, no server address, no usable reply to an upload).
    struct Answer {
        std::optional<QByteArray> body;
        QString error;
        // No HTTP reply came at all: the server was refused, dropped the request or timed out.
        bool unreachable = false;
        // The HTTP status of a reply that came with an error status (401: the session was refused).
        int status = 0;
        // The file the body was written to as it arrived (postToFile); body is then empty.
        QString bodyFile = {};
        // The reply began but came slower than the floor a bulk transfer must keep, and was stopped.
        bool tooSlow = false;
        // The reply could not be written (or would not have fitted) for want of room on the disk.
        bool noRoom = false;
    };
    using Done = std::function<void(const Answer& answer)>;
    using Progress = std::function<void(qint64 sent, qint64 total)>;

    virtual ~SyncTransport() = default;

    // POST of the parameters as a JSON body. A large reply (a pull page of many rows) is handed
    // over unread, for the caller to decode away from the UI thread.
    virtual void post(const QString& path, const QVariantMap& params, bool largeReply, Done done) = 0;
    // A post with a large reply whose body goes to `file` (made or replaced) as it arrives, so
    // that its size costs disk rather than memory: a 2xx answer names the file in bodyFile, and
    // after any failure the file is gone (noRoom set when the disk had no room for it). This
    // default writes the body post() hands over.
    virtual void postToFile(const QString& path, const QVariantMap& params, const QString& file, Done done);
    // Multipart POST of the zip (form field "file", named "tempMedia.zip") and the fields as
    // text; the body of a reply without an integer "result_code" counts as no reply.
    virtual void upload(
        const QString& path, const QString& zipPath, const QVariantMap& fields, Progress progress, Done done)
        = 0;
    // Drops every request on its way.
    virtual void cancel() = 0;
};
