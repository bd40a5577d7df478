/*
 * Runs text recognition for the editor in three steps: start opens the photo sheet, recognisePath
 * reads the chosen file, and recognise sends the bytes to the OCR client. When text comes back it
 * is inserted through the editor's script runner and finished(true) is emitted. Every failure
 * shows a toast and emits finished(false). The QPointer-guarded callbacks let the sheet outlive
 * this object without harm.
 */
#include "page/edit/EditorOcrScan.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/SelectPhotoDialog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

EditorOcrScan::EditorOcrScan(QWidget* screen, RunScript runScript)
    : QObject(screen)
    , m_screen(screen)
    , m_runScript(std::move(runScript))
{
}

QString EditorOcrScan::insertScript(const QString& text)
{
    // The text goes in as a JSON object, so quotes, backslashes and newlines in the recognised
    // text reach the page escaped and do not break the script.
    const QJsonObject argument { { QStringLiteral("text"), text } };
    return QStringLiteral("insertCustomText(%1)")
        .arg(QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)));
}

void EditorOcrScan::start()
{
    if (!m_screen)
        return;
    // This marks the cursor position on the page before the sheet takes focus.
    m_runScript(QStringLiteral("setCkeditorFirstPosition()"));
    // The sheet's callbacks may run after this object is gone, so each one checks this guard
    // first.
    QPointer<EditorOcrScan> self(this);
    app().dialog(m_screen,
        new SelectPhotoDialog(
            [self](const QString& path) {
                if (self)
                    self->recognisePath(path);
            },
            [self] {
                // A cancelled sheet runs the same cursor script again, so the page is back where
                // it stood before the sheet opened.
                if (self)
                    self->m_runScript(QStringLiteral("setCkeditorFirstPosition()"));
            },
            [](const QVariant&, int) {}),
        true);
}

void EditorOcrScan::recognisePath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        applog::e(QStringLiteral("ocr: cannot read the picture"));
        app().toast(changeLangeString("图片读取失败"));
        emit finished(false);
        return;
    }
    // The whole file is read into memory and handed over as bytes.
    recognise(file.readAll());
}

void EditorOcrScan::recognise(const QByteArray& image)
{
    showWaiting();
    // The callback captures this. The OCR client is a member, so the callback cannot outlive this
    // object through the client.
    m_client.ScanWithBaidu(this, image, [this](const std::optional<QString>& text) {
        hideWaiting();
        if (!text) {
            app().toast(changeLangeString("文字识别失败"));
            emit finished(false);
            return;
        }
        m_lastText = *text;
        m_runScript(insertScript(*text));
        emit finished(true);
    });
}

void EditorOcrScan::showWaiting()
{
    // A note that is already showing is not doubled. With no screen there is nothing to cover, and
    // recognition still goes on.
    if (m_waitNote || !m_screen)
        return;
    auto* note = new QLabel(changeLangeString("正在识别文字…"));
    note->setObjectName("ocrWaitNote");
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(
        "background: white; color: " LOOK_TEXT "; font-size: 15px; border-radius: 12px; padding: 20px 28px;");
    m_waitNote = new OverlayRoute(m_screen, note, OverlayRoute::Options());
}

void EditorOcrScan::hideWaiting()
{
    if (m_waitNote)
        m_waitNote->close();
}
