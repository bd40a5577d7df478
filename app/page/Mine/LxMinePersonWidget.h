#pragma once

#include "component/PlaceholderPage.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The person page: avatar, nickname, the account centre (Chinese interface only), account
// cancellation and sign-out. It shows UserInfoSingleton and reloads it from the server.
class LxMinePersonWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMinePersonWidget(QWidget* parent = nullptr);

    void getUserInfo();
    // Taps.
    void onAvatarTapped();
    void onNameTapped();
    void onCancelAccountTapped();
    void onSignOutTapped();
    // After the photo sheet handed back a picture: upload it and save it as the avatar. The
    // avatar shows that it goes up until the server has answered; a failure is said.
    void uploadAvatar(const QString& path);

    // The filing line at the bottom of the page (a setting); empty hides the line.
    static QString filingNumber();
    // A guest has no account here: the page offers the sign-in page instead.
    void openSignIn();

private:
    void refresh();
    void setUploading(bool uploading);
    // Ends the local session and leaves every page above the tab shell.
    void leaveSession(const QString& toast);

    QLabel* m_avatar;
    QPushButton* m_avatarButton;
    QLabel* m_uploading;
    QPushButton* m_nameRow;
    QLabel* m_failure;
    QPushButton* m_retry;
    QList<QWidget*> m_accountOnly;
    QPushButton* m_signIn;
    QString m_shownAvatar;
};
