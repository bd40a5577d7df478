#pragma once

#include "common/net/OcrClient.h"

#include <QObject>
#include <QPointer>
#include <functional>

class OverlayRoute;
class QWidget;

// The editor's text recognition: the photo sheet gives a cropped picture, the OCR service reads
// it, and the text goes in at the editor page's cursor ("insertCustomText"). Owned by the editor
// screen, so the token (OcrClient) is fetched at most once per screen. While the service works a
// note covers the screen; an attempt that brings no text ends with a toast.
class EditorOcrScan : public QObject {
    Q_OBJECT
public:
    using RunScript = std::function<void(const QString& script)>;

    // runScript runs a script in the editor page.
    EditorOcrScan(QWidget* screen, RunScript runScript);

    // The toolbar action: keeps the page's cursor, then opens the photo sheet.
    void start();
    // Reads the picture (it is not copied anywhere) and recognises it.
    void recognisePath(const QString& path);
    // Recognises picture bytes and inserts the text.
    void recognise(const QByteArray& image);

    // The last recognised text.
    const QString& ocrTextController() const { return m_lastText; }
    const OcrClient& client() const { return m_client; }
    bool isWorking() const { return !m_waitNote.isNull(); }

    // The script that inserts a text at the page's cursor.
    static QString insertScript(const QString& text);

signals:
    // A recognition ended: with the inserted text, or without one.
    void finished(bool inserted);

private:
    void showWaiting();
    void hideWaiting();

    QPointer<QWidget> m_screen;
    RunScript m_runScript;
    OcrClient m_client;
    QString m_lastText;
    QPointer<OverlayRoute> m_waitNote;
};
