#pragma once

#include <QWidget>

// The sign-in page. Signing in by phone, e-mail or WeChat comes with the account screens;
// until then the page says that sign-in happens here and lets the user go on without an
// account for this run (nothing is stored: the next start asks again).
class LxLoginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxLoginWidget(QWidget* parent = nullptr);

    // Shown by the start page as its root: a successful sign-in fires "loginBack".
    bool isStartRoot = false;

    void continueWithoutAccount();
};
