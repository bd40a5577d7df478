/*
 * Runs the personal centre: the avatar, the nickname, the account rows, sign-in or sign-out, and a
 * filing line when one is configured. refresh is the one place that copies UserInfoSingleton and
 * the sign-in state onto the widgets. getUserInfo loads the profile and calls refresh whether the
 * load succeeds or fails, and the upload, rename, sign-in and retry paths all end in getUserInfo.
 * The async callbacks hold the page through a QPointer and check it before touching the page.
 */
#include "page/Mine/LxMinePersonWidget.h"

#include "App.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/UserInfoSingleton.h"
#include "common/net/Request.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/SelectPhotoDialog.h"
#include "component/ReadableColumn.h"
#include "page/Login/LxLoginWidget.h"
#include "page/Mine/LxMineAccountCenterWidget.h"
#include "page/Mine/MineStyle.h"
#include "service/account/AccountActions.h"
#include "service/account/UserProfile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

LxMinePersonWidget::LxMinePersonWidget(QWidget* parent)
    : PlaceholderPage(changeLangeString("个人中心"), parent)
{
    setObjectName("LxMinePersonWidget");
    AppLook::keepPageReadable(this);
    body()->setSpacing(12);
    body()->addSpacing(16);

    auto* avatarButton = new QPushButton;
    avatarButton->setObjectName("personAvatar");
    avatarButton->setFixedSize(96, 96);
    avatarButton->setCursor(Qt::PointingHandCursor);
    avatarButton->setStyleSheet("QPushButton { border: none; background: transparent; }");
    m_avatar = new QLabel(avatarButton);
    // The avatar and camera labels are children of the button but let clicks through, so a tap
    // anywhere on the 96×96 area reaches the button.
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* camera = new QLabel(avatarButton);
    camera->setPixmap(AppIcons::icon("photo-plus", QColor(LOOK_TEXT)).pixmap(24, 24));
    camera->setStyleSheet("background: " LOOK_GREEN_LIGHT "; border-radius: 14px; padding: 2px;");
    camera->setAttribute(Qt::WA_TransparentForMouseEvents);
    // At 66 the camera badge (a 24 px icon plus 2 px padding on each side, 28 px in all) ends at
    // 94, near the bottom-right corner of the 96 px button.
    camera->move(66, 66);
    // While a picture goes up: a veil over the avatar that says so, and no second upload.
    m_uploading = new QLabel(changeLangeString("上传中…"), avatarButton);
    m_uploading->setObjectName("personAvatarUploading");
    m_uploading->setAlignment(Qt::AlignCenter);
    m_uploading->setGeometry(0, 0, 96, 96);
    m_uploading->setStyleSheet(
        "color: white; font-size: 13px; background: " LOOK_VEIL "; border-radius: 48px;");
    m_uploading->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_uploading->hide();
    m_avatarButton = avatarButton;
    connect(avatarButton, &QPushButton::clicked, this, &LxMinePersonWidget::onAvatarTapped);
    body()->addWidget(avatarButton, 0, Qt::AlignHCenter);
    body()->addSpacing(12);

    // A profile that could not be loaded says so, with a way to ask again.
    auto* failureLine = new QHBoxLayout;
    m_failure = new QLabel;
    m_failure->setObjectName("personLoadFailure");
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet("color: " LOOK_ERROR_TEXT "; font-size: 14px;");
    failureLine->addWidget(m_failure, 1);
    m_retry = new QPushButton(changeLangeString("重试"));
    m_retry->setObjectName("personRetry");
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setStyleSheet("QPushButton { color: " LOOK_TEXT
                           "; font-size: 14px; padding: 4px 14px; border: 1px solid " LOOK_TEXT ";"
                           " border-radius: 14px; background: white; } QPushButton:hover { background: "
                           LOOK_SURFACE_PRESSED "; }");
    // Retry loads the profile again, and refresh hides the line when the new load leaves no
    // failure.
    connect(m_retry, &QPushButton::clicked, this, &LxMinePersonWidget::getUserInfo);
    failureLine->addWidget(m_retry);
    body()->addLayout(failureLine);

    m_nameRow = MineStyle::row("personName", changeLangeString("昵称"));
    connect(m_nameRow, &QPushButton::clicked, this, &LxMinePersonWidget::onNameTapped);
    body()->addWidget(m_nameRow);

    // The account centre row exists only when the UI language is zh. This is decided once, at
    // construction.
    if (globals::uiLanguageCode == QLatin1String("zh")) {
        auto* accounts = MineStyle::row("personAccountCenter", QStringLiteral("账号中心"));
        connect(accounts, &QPushButton::clicked, this,
            [this] { app().routerPush(this, new LxMineAccountCenterWidget); });
        body()->addWidget(accounts);
        m_accountOnly << accounts;
    }

    auto* cancel = MineStyle::row("personCancelAccount", changeLangeString("注销账号"));
    connect(cancel, &QPushButton::clicked, this, &LxMinePersonWidget::onCancelAccountTapped);
    body()->addWidget(cancel);
    // The avatar button is also in m_accountOnly, so a signed-out user sees no avatar and cannot
    // upload one.
    m_accountOnly << cancel << m_nameRow << avatarButton;
    body()->addSpacing(28);

    auto* signOut = new QPushButton(changeLangeString("退出登录"));
    signOut->setObjectName("personSignOut");
    signOut->setFixedHeight(50);
    signOut->setCursor(Qt::PointingHandCursor);
    signOut->setStyleSheet(
        "QPushButton { color: " LOOK_TEXT
        "; font-size: 17px; font-weight: 600; border: 1px solid " LOOK_TEXT ";"
        " border-radius: 25px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }");
    connect(signOut, &QPushButton::clicked, this, &LxMinePersonWidget::onSignOutTapped);
    body()->addWidget(signOut);
    m_accountOnly << signOut;
    m_signIn = new QPushButton(changeLangeString("登录"));
    m_signIn->setObjectName("personSignIn");
    m_signIn->setFixedHeight(50);
    m_signIn->setCursor(Qt::PointingHandCursor);
    // Copies the sign-out look; refresh shows only one of the two buttons at a time.
    m_signIn->setStyleSheet(signOut->styleSheet());
    connect(m_signIn, &QPushButton::clicked, this, &LxMinePersonWidget::openSignIn);
    body()->addWidget(m_signIn);
    body()->addStretch(1);

    // The filing line appears only when ServiceConfig gives a non-empty text, and it shows whether
    // the user is signed in or not.
    if (const QString filingText = filingNumber(); !filingText.isEmpty()) {
        auto* filing = new QLabel(filingText);
        filing->setObjectName("personFiling");
        filing->setStyleSheet("color: " LOOK_TEXT_SECONDARY "; font-size: 12px;");
        body()->addWidget(filing, 0, Qt::AlignHCenter);
    }

    refresh();
    getUserInfo();
}

QString LxMinePersonWidget::filingNumber()
{
    return ServiceConfig::filingNumber();
}

void LxMinePersonWidget::refresh()
{
    const UserInfoSingleton& user = UserInfoSingleton::getInstance();
    // With no avatar the default icon is shown and m_shownAvatar is cleared, so a later URL is
    // loaded even if it matches the one shown before.
    if (user.avatar.isEmpty()) {
        m_avatar->setFixedSize(96, 96);
        m_avatar->setPixmap(
            AppIcons::icon("user", QColor(LOOK_AVATAR), AppIcons::Style::Filled).pixmap(96, 96));
        m_shownAvatar.clear();
    } else if (user.avatar != m_shownAvatar) {
        MineStyle::showRemoteImage(m_avatar, user.avatar, QSize(96, 96), true);
        m_shownAvatar = user.avatar;
    }
    // The nickname goes into the row's child label named rowValue; an empty name shows the
    // placeholder text instead.
    m_nameRow->findChild<QLabel*>("rowValue")
        ->setText(user.userName.isEmpty() ? changeLangeString(QStringLiteral("用户名")) : user.userName);
    const bool signedIn = UserProfile::signedIn();
    for (QWidget* part : std::as_const(m_accountOnly))
        part->setVisible(signedIn);
    m_signIn->setVisible(!signedIn);
    // A load failure is shown only to a signed-in user.
    const bool failed = signedIn && !user.loadFailure.isEmpty();
    m_failure->setText(failed ? user.loadFailure : QString());
    m_failure->setVisible(failed);
    m_retry->setVisible(failed);
}

void LxMinePersonWidget::openSignIn()
{
    // When the login page returns, refresh first switches which rows are visible, then getUserInfo
    // fetches the profile.
    app().routerPush(this, new LxLoginWidget(false), [self = QPointer<LxMinePersonWidget>(this)](const QVariant&) {
        if (!self)
            return;
        self->refresh();
        self->getUserInfo();
    });
}

void LxMinePersonWidget::getUserInfo()
{
    QPointer<LxMinePersonWidget> self(this);
    // One redraw serves both outcomes, and refresh then shows loadFailure if it is set.
    const auto answered = [self] {
        if (self)
            self->refresh();
    };
    UserProfile::load(this, answered, answered);
}

void LxMinePersonWidget::onAvatarTapped()
{
    QPointer<LxMinePersonWidget> self(this);
    SelectPhotoDialog::show(this, [self](const QString& path) {
        if (self)
            self->uploadAvatar(path);
    });
}

void LxMinePersonWidget::uploadAvatar(const QString& path)
{
    app().i(QStringLiteral("imgpath:%1").arg(path));
    // The veil goes up and the button is disabled before the upload starts, so a second tap cannot
    // start another.
    setUploading(true);
    QPointer<LxMinePersonWidget> self(this);
    upload(
        this, path, QStringLiteral("image"),
        [self](const QVariantMap& reply) {
            app().i(QStringLiteral("上传成功: result_code %1").arg(reply.value("result_code").toInt()));
            if (!self)
                return;
            // A result_code other than 1 counts as a refusal: the veil goes, the reply's message
            // is toasted and the page is popped.
            if (reply.value("result_code").toInt() != 1) {
                self->setUploading(false);
                app().toast(AccountActions::resultInfoText(reply));
                App::routerPop(self);
                return;
            }
            // The uploaded path from data.filePath becomes the avatar. It is saved together with
            // the current name, since updateUserInfo takes both.
            const QString filePath = reply.value("data").toMap().value("filePath").toString();
            const QString name = UserInfoSingleton::getInstance().userName;
            app().i(QStringLiteral("currentName:%1").arg(name));
            app().i(QStringLiteral("currentAvatar:%1").arg(filePath));
            // The veil stays until this save answers, so it covers both the upload and the profile
            // update.
            AccountActions::updateUserInfo(self, filePath, name, [self](bool saved, const QString& info) {
                if (self)
                    self->setUploading(false);
                if (!saved) {
                    // Empty when the request failed: the request has said so.
                    if (!info.isEmpty())
                        app().toast(info);
                    return;
                }
                app().toast(changeLangeString("更新头像成功"));
                if (self)
                    self->getUserInfo();
            });
        },
        [self] {
            // Refused, stopped for time or unreadable: the avatar stays as it was, and says so.
            if (!self)
                return;
            self->setUploading(false);
            app().toast(changeLangeString("网络错误～"));
        });
}

void LxMinePersonWidget::setUploading(bool uploading)
{
    // raise keeps the veil above the sibling avatar and camera labels inside the button.
    m_avatarButton->setEnabled(!uploading);
    m_uploading->setVisible(uploading);
    if (uploading)
        m_uploading->raise();
}

void LxMinePersonWidget::onNameTapped()
{
    // The field starts with the current name and becomes the content of the confirm dialog.
    auto* field = new QLineEdit(UserInfoSingleton::getInstance().userName);
    field->setObjectName("nameController");
    field->setPlaceholderText(changeLangeString("请输入名称"));
    field->setStyleSheet(
        "QLineEdit { font-size: 16px; color: " LOOK_TEXT
        "; border: none; border-bottom: 1px solid " LOOK_RULE ";"
        " background: transparent; padding: 6px 0; }");
    // If the field is gone by the time the confirm runs, the pointer gives an empty name, which is
    // refused like an empty entry.
    QPointer<QLineEdit> nameController(field);
    QPointer<LxMinePersonWidget> self(this);
    app().confirm(
        this,
        [self, nameController] {
            const QString name = nameController ? nameController->text() : QString();
            if (name.isEmpty()) {
                app().toast(QStringLiteral("昵称不能为空"));
                return;
            }
            // Saves the new name with the current avatar unchanged.
            AccountActions::updateUserInfo(
                self, UserInfoSingleton::getInstance().avatar, name, [self](bool saved, const QString& info) {
                    if (!saved) {
                        if (!info.isEmpty())
                            app().toast(info);
                        return;
                    }
                    app().toast(QStringLiteral("更新昵称成功成功"));
                    if (self)
                        self->getUserInfo();
                });
        },
        static_cast<QWidget*>(field), changeLangeString("设置昵称"));
    field->setFocus();
}

void LxMinePersonWidget::onSignOutTapped()
{
    QPointer<LxMinePersonWidget> self(this);
    // The session is left only once the sign-out request has called back.
    AccountActions::signOut(this, [self] {
        if (self)
            self->leaveSession(changeLangeString("退出成功～"));
    });
}

void LxMinePersonWidget::onCancelAccountTapped()
{
    QPointer<LxMinePersonWidget> self(this);
    App::ConfirmOptions options;
    options.confirmText = QStringLiteral("确认注销");
    app().confirm(
        this,
        [self] {
            if (!self)
                return;
            // Only the inner callback leaves the session, after the cancel request has answered.
            AccountActions::cancelAccount(self, [self] {
                if (self)
                    self->leaveSession(changeLangeString("注销成功～"));
            });
        },
        QStringLiteral("注销账号将清除您在平台的所有数据"), QStringLiteral("确定注销账号吗？"), options);
}

void LxMinePersonWidget::leaveSession(const QString& toast)
{
    app().toast(toast);
    // The loginOut event tells the other listeners; this page's own rows are not refreshed here.
    EventBusUtils::getInstance()->fire(EventFn(Events::loginOut));
    // Back to the first route: everything pushed above the tab shell goes.
    if (Navigator* navigator = Navigator::of(this)) {
        // A count of 1 means only the first route is left and nothing is popped; with three
        // routes, popping widget(1) removes the two above the first.
        if (navigator->count() > 1)
            navigator->pop(navigator->widget(1));
    }
}
