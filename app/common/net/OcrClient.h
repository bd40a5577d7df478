#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Text recognition of a picture through the OCR service (ServiceConfig::ocrHost): an access
// token by client credentials, fetched once per client and kept, then the general recognition.
// One client lives as long as the editor screen that owns it. The client secret, the token and
// the addresses that carry them never reach the log.
class OcrClient {
public:
    // The recognised text, or nothing when the attempt ended without one (network error,
    // time-out, a reply that is not JSON, no token, no "words_result").
    using Done = std::function<void(const std::optional<QString>& text)>;

    // Makes sure a token exists, then recognises. done runs once, unless the context is
    // destroyed first (then the requests are aborted and nothing runs).
    void ScanWithBaidu(const QObject* context, const QByteArray& image, Done done);
    // Sends the recognition request with the kept token.
    void scanImageText(const QObject* context, const QByteArray& image, Done done);

    // The kept token; empty until a token request succeeds.
    QString ocrAccessToken() const { return m_accessToken; }

    // The recognition request's form: the image's Base64 text percent-encoded completely ("+",
    // "/" and "=" too, so the service reads back the same bytes), then the three switches.
    static QByteArray recognitionForm(const QByteArray& image);
    // The text of a recognition reply: for each entry of "paragraphs_result", the "words" of
    // the lines its "words_result_idx" names, run together, then a line break. An index that
    // names no line is skipped. Empty when there is no "paragraphs_result"; nothing when the
    // reply is not a JSON object or has no "words_result".
    static std::optional<QString> textFromReply(const QByteArray& body);
    static QUrl tokenUrl();
    static QUrl recognitionUrl(const QString& accessToken);

private:
    QString m_accessToken;
};
