#pragma once

#include <QString>
#include <functional>

class QWidget;
class OverlayRoute;

// The consent dialog of the sign-in page: the text, links to the privacy policy and the user
// agreement, and the buttons 拒绝 (close) and 同意 (close, then onAgree).
class RKLoginShowAgreeMentDialog {
public:
    static OverlayRoute* show(QWidget* context, const QString& text, std::function<void()> onAgree);
    // The eight paragraphs the sign-in page shows in it.
    static QString consentText();
    // The server's host followed by the path (/user_agreement, /privacy_policy).
    static QString pageAddress(const QString& path);
    // Opens the in-app web page over the context; an open dialog steps aside until it closes.
    static void openPage(QWidget* context, const QString& path);
};
