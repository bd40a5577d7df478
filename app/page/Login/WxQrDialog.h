#pragma once

#include <QFrame>
#include <QUrl>

class QWebEngineView;

// The box of the WeChat QR sign-in dialog: the maker's QR page in a small web view. The page
// gets no channel into the program, and only https addresses load (plain http only from a
// loopback host, for local test servers).
class WxQrDialog : public QFrame {
    Q_OBJECT
public:
    explicit WxQrDialog(QWidget* parent = nullptr);
    ~WxQrDialog() override;

    // Loads the QR page after the delay; false (nothing loads) for an address it refuses.
    bool loadQrPage(const QUrl& url, int delayMs);
    static bool isAllowedAddress(const QUrl& url);
    QWebEngineView* webView() const { return m_view; }

private:
    QWebEngineView* m_view;
};
