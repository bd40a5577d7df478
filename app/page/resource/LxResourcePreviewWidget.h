#pragma once

#include <QWidget>

class QWebEngineView;

// The card preview of a marketplace resource: the server's preview page in a sheet.
class LxResourcePreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxResourcePreviewWidget(const QString& previewUrl, QWidget* parent = nullptr);


private:
    QWebEngineView* m_webViewController;
};
