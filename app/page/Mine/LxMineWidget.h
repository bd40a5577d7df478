#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class SwitchButton;

// The Mine tab: the profile header with the study streak, the automatic cloud sync switch, the
// creator row (Chinese interface only) and the grid of entries to the account and data pages.
class LxMineWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxMineWidget(QWidget* parent = nullptr);

    int streakDays() const { return m_streakDays; }

    // Loads the profile and redraws the header and the creator row.
    void getUserInfo();
    // Recomputes the streak from the review log (calendar days, as on the home screen).
    void studyDays();
    // The creator row's tap.
    void onCreatorTapped();
    // The contact sheet of 联系客服.
    void showContactSheet();
    // Saves the support QR picture into the user's pictures folder.
    void downloadCodeWithUrl();
    // The header's tap: the person page when signed in, the sign-in page for a guest.
    void onHeaderTapped();
    // Opens the sign-in page above the tabs; the header reloads once it closes.
    void openSignIn();

signals:
    void streakComputed(int days);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    QWidget* itemWidget(const QString& objectName, const QString& title, const QString& icon);
    void onEntryTapped(const QString& objectName);

    int m_streakDays = 0;
    bool m_streakFailed = false;
    QWidget* m_header;
    QLabel* m_avatar;
    QLabel* m_name;
    QLabel* m_creatorBadge;
    QLabel* m_streak;
    QPushButton* m_signIn;
    QPushButton* m_retry;
    bool m_profileAnswered = false;
    SwitchButton* m_autoSync;
    QPushButton* m_creatorRow = nullptr;
    QString m_shownAvatar;
};
