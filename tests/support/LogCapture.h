#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

// Records every Qt log message (qDebug to qCritical, from any thread) while it exists, and
// still passes each one on to the handler that was installed before. Not nestable.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const;
    // The toasts shown meanwhile, each as its text.
    QStringList toasts() const;
    // All messages, one per line.
    QString text() const;
    bool contains(const QString& fragment) const { return text().contains(fragment); }
    void clear();

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QtMessageHandler m_previous = nullptr;
};

} // namespace testsupport
