/*
 * Builds the Mine tab inside a scroll area: a tappable profile header, a sync switch card, a
 * creator row for the Chinese interface and a four-column grid of entries. Two background sources
 * feed it independently: UserProfile::load for the profile and HomeStats for the study streak.
 * Each answer only sets a member or updates UserInfoSingleton and then calls refresh(), the one
 * place that turns that shared state into label texts and visibilities. Pages pushed through the
 * router call refresh() or getUserInfo() when they close, guarded by a QPointer in case the tab is
 * gone. A collection follower recomputes the streak whenever card changes are reported.
 */
#include "page/Mine/LxMineWidget.h"

#include "App.h"
#include "LxWebViewWidget.h"
#include "common/AppPreferences.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/UserInfoSingleton.h"
#include "common/net/Request.h"
#include "component/AppIcons.h"
#include "component/CollectionFollower.h"
#include "component/LookColours.h"
#include "component/SwitchButton.h"
#include "component/ReadableColumn.h"
#include "page/Login/LxLoginWidget.h"
#include "page/Mine/LxAboutUsWidget.h"
#include "page/Mine/LxAuthenWriterWidget.h"
#include "page/Mine/LxMineAudioManagerWidget.h"
#include "page/Mine/LxMineDataBaseWidget.h"
#include "page/Mine/LxMineMediaManagerWidget.h"
#include "page/Mine/LxMinePersonWidget.h"
#include "page/Mine/LxMineSalesDataWidget.h"
#include "page/Mine/MineStyle.h"
#include "page/resource/LxMineResourceCollectionWidget.h"
#include "service/collection/DbService.h"
#include "service/account/UserProfile.h"
#include "service/home/HomeStats.h"
#include "service/sync/SyncPreferences.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool chinese()
{
    return globals::uiLanguageCode == QLatin1String("zh");
}

bool isCreator()
{
    return UserInfoSingleton::getInstance().isResourceCreator == 1;
}

QFrame* card(const QString& name)
{
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 12px; }").arg(name));
    return frame;
}

QString serverPage(const QString& path)
{
    QUrl base(ServiceConfig::serverBaseUrl());
    base.setPath(path);
    base.setQuery(QString());
    return base.toString();
}

struct Entry {
    const char* name;
    const char* title;
    const char* icon;
};

// The grid, in its order: object name, title, icon.
const Entry kEntries[] = {
    { "mineCollection", "我的收藏", "star" },
    { "mineHelp", "使用帮助", "bulb" },
    { "minePrivacy", "隐私协议", "file-text" },
    { "mineContact", "联系客服", "headphones" },
    { "mineAbout", "关于我们", "apps" },
    { "mineRate", "给予好评", "trophy" },
    { "mineBackup", "数据备份", "device-floppy" },
    { "mineMedia", "媒体管理", "photo" },
    { "mineAudio", "音频缓存", "volume" },
};

} // namespace

LxMineWidget::LxMineWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxMineWidget");
    // WA_StyledBackground is needed for the type-selector background rule below to paint on a
    // plain QWidget subclass.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxMineWidget { background: " LOOK_PAGE "; }");

    auto* outer = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // widgetResizable lets the body take the viewport's width, so the cards stretch across it. The
    // transparent scroll area and viewport let the page colour show through.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet("QScrollArea { background: transparent; }");
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    body->setObjectName("mineBody");
    body->setStyleSheet("QWidget#mineBody { background: transparent; }");
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(14);

    // Profile header: a tap anywhere on it opens the person page.
    m_header = new QWidget;
    m_header->setObjectName("mineHeader");
    m_header->setCursor(Qt::PointingHandCursor);
    // The header is a plain QWidget with no clicked signal, so its taps reach onHeaderTapped()
    // only through this object's eventFilter().
    m_header->installEventFilter(this);
    auto* headerLine = new QHBoxLayout(m_header);
    headerLine->setContentsMargins(4, 8, 4, 8);
    headerLine->setSpacing(14);
    m_avatar = new QLabel;
    m_avatar->setObjectName("mineAvatar");
    headerLine->addWidget(m_avatar);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(6);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    m_name = new QLabel;
    m_name->setObjectName("mineName");
    m_name->setStyleSheet("color: " LOOK_TEXT "; font-size: 20px; font-weight: 600;");
    nameLine->addWidget(m_name);
    m_creatorBadge = new QLabel;
    m_creatorBadge->setObjectName("mineCreatorBadge");
    m_creatorBadge->setPixmap(AppIcons::icon("edit", QColor(LOOK_GREEN_DARK)).pixmap(20, 20));
    m_creatorBadge->setToolTip(changeLangeString("认证卡片作者"));
    nameLine->addWidget(m_creatorBadge);
    nameLine->addStretch(1);
    nameColumn->addLayout(nameLine);
    m_streak = new QLabel;
    m_streak->setObjectName("mineStreak");
    m_streak->setStyleSheet("color: " LOOK_TEXT_SECONDARY "; font-size: 14px;");
    nameColumn->addWidget(m_streak);
    headerLine->addLayout(nameColumn, 1);
    // Shared styling for the two header buttons. refresh() shows at most one of them: sign-in for
    // a guest, and retry only for a signed-in user whose profile load failed.
    const auto headerButton = [](const char* name, const QString& text) {
        auto* button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet("QPushButton { color: " LOOK_TEXT
                              "; font-size: 14px; font-weight: 600; padding: 6px 16px;"
                              " border: 1px solid " LOOK_TEXT
                              "; border-radius: 15px; background: qlineargradient(x1:0,"
                              " y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }"
                              "QPushButton:hover { background: " LOOK_GREEN_SOFT_HOVER
                              "; } QPushButton:pressed { background: " LOOK_GREEN_SOFT_PRESSED "; }");
        return button;
    };
    // A guest signs in from here; a profile that did not load is asked for again.
    m_signIn = headerButton("mineSignIn", changeLangeString("登录"));
    connect(m_signIn, &QPushButton::clicked, this, &LxMineWidget::openSignIn);
    headerLine->addWidget(m_signIn);
    m_retry = headerButton("mineProfileRetry", changeLangeString("重试"));
    connect(m_retry, &QPushButton::clicked, this, &LxMineWidget::getUserInfo);
    headerLine->addWidget(m_retry);
    auto* headerArrow = new QLabel;
    headerArrow->setPixmap(AppIcons::icon("chevron-right", QColor(LOOK_TEXT_TERTIARY)).pixmap(20, 20));
    headerLine->addWidget(headerArrow);
    // Every label in the header ignores the mouse, so a press on the avatar, name, badge, streak
    // or arrow lands on m_header and reaches the event filter. The two buttons are not labels and
    // keep their own clicks.
    for (QLabel* label : m_header->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_header);

    // Automatic cloud sync: only the switch acts.
    auto* syncCard = card("mineAutoSyncCard");
    syncCard->setMinimumHeight(56);
    auto* syncLine = new QHBoxLayout(syncCard);
    syncLine->setContentsMargins(16, 0, 16, 0);
    syncLine->setSpacing(10);
    auto* syncIcon = new QLabel;
    syncIcon->setPixmap(AppIcons::icon("cloud").pixmap(24, 24));
    syncLine->addWidget(syncIcon);
    auto* syncLabel = new QLabel(changeLangeString("自动云同步"));
    syncLabel->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px;");
    syncLine->addWidget(syncLabel, 1);
    m_autoSync = new SwitchButton;
    m_autoSync->setObjectName("mineAutoSync");
    // The switch is set from the stored preference only here; refresh() never touches it.
    m_autoSync->setChecked(SyncPreferences(appprefs::store()).autoSync());
    // Each toggle is logged and then saved. If the save reports failure, only an error is logged,
    // and the switch stays where the user put it.
    connect(m_autoSync, &SwitchButton::toggled, this, [this](bool on) {
        app().i(QStringLiteral("autoSync:%1").arg(on ? "true" : "false"));
        if (!SyncPreferences(appprefs::store()).setAutoSync(on))
            app().e(QStringLiteral("the auto-sync setting could not be saved"));
        // refresh() runs after each toggle, whether or not the save succeeded.
        refresh();
    });
    syncLine->addWidget(m_autoSync);
    column->addWidget(syncCard);

    // The creator row exists only for the Chinese interface; otherwise m_creatorRow stays nullptr
    // and refresh() skips it. It is created with an empty label and icon, which refresh() fills
    // in.
    if (chinese()) {
        m_creatorRow = MineStyle::row("mineCreatorRow", QString(), QString(), QStringLiteral("edit"));
        connect(m_creatorRow, &QPushButton::clicked, this, &LxMineWidget::onCreatorTapped);
        column->addWidget(m_creatorRow);
    }

    auto* gridCard = card("mineGrid");
    auto* grid = new QGridLayout(gridCard);
    grid->setContentsMargins(8, 16, 8, 16);
    grid->setVerticalSpacing(18);
    // The cells are laid out four per row: index 5 goes to row 1, column 1. The nine entries fill
    // rows 0 and 1 and the first cell of row 2.
    int index = 0;
    for (const Entry& entry : kEntries) {
        grid->addWidget(
            itemWidget(QString::fromLatin1(entry.name), changeLangeString(QString::fromUtf8(entry.title)),
                QString::fromLatin1(entry.icon)),
            index / 4, index % 4);
        ++index;
    }
    column->addWidget(gridCard);
    column->addStretch(1);

    // The first refresh() draws whatever UserInfoSingleton already holds, before any load has
    // answered. A signed-in user with no name yet therefore sees the loading text.
    refresh();
    // The streak follows the review log: a restore or a sync pull started from here changes it.
    new CollectionFollower(this, [this](const ChangeSet&) { studyDays(); },
        [](const ChangeSet& changes) { return changes.cards; });
    // Start: neither waits for the other.
    QTimer::singleShot(0, this, [this] {
        // Both loads run from a zero-delay timer, so they start after the constructor has
        // returned. Each redraws through its own callback.
        getUserInfo();
        studyDays();
    });
}

// Each cell captures its own object name by value, so its click dispatches the right entry in
// onEntryTapped().
QWidget* LxMineWidget::itemWidget(const QString& objectName, const QString& title, const QString& icon)
{
    auto* cell = new QToolButton;
    cell->setObjectName(objectName);
    cell->setText(title);
    cell->setIcon(AppIcons::icon(icon, QColor(LOOK_TEXT)));
    cell->setIconSize(QSize(32, 32));
    cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cell->setCursor(Qt::PointingHandCursor);
    cell->setMinimumWidth(72);
    cell->setStyleSheet(
        "QToolButton { border: none; background: transparent; color: " LOOK_TEXT "; font-size: 14px;"
        " padding-top: 4px; } QToolButton:pressed { background: " LOOK_SURFACE_PRESSED
        "; border-radius: 8px; }");
    connect(cell, &QToolButton::clicked, this, [this, objectName] { onEntryTapped(objectName); });
    return cell;
}

// Recomputes every header text and visibility, plus the creator row, from UserInfoSingleton,
// UserProfile::signedIn() and the member flags. It does no network work and may be called any
// number of times.
void LxMineWidget::refresh()
{
    const UserInfoSingleton& user = UserInfoSingleton::getInstance();
    // An empty avatar shows the filled user icon and clears m_shownAvatar. Otherwise the remote
    // image is requested only when the URL differs from the one last shown, so repeated refreshes
    // do not fetch the same picture again.
    if (user.avatar.isEmpty()) {
        m_avatar->setFixedSize(64, 64);
        m_avatar->setPixmap(
            AppIcons::icon("user", QColor(LOOK_AVATAR), AppIcons::Style::Filled).pixmap(64, 64));
        m_shownAvatar.clear();
    } else if (user.avatar != m_shownAvatar) {
        MineStyle::showRemoteImage(m_avatar, user.avatar, QSize(64, 64), true);
        m_shownAvatar = user.avatar;
    }
    // The name is chosen by priority: guest text first, then the load-failure text (which counts
    // only when signed in), then the real name. Last comes a placeholder that reads as loading
    // until the first profile answer and as a generic user name after it.
    const bool signedIn = UserProfile::signedIn();
    const bool failed = signedIn && !user.loadFailure.isEmpty();
    if (!signedIn)
        m_name->setText(changeLangeString("游客用户"));
    else if (failed)
        m_name->setText(changeLangeString("个人资料加载失败"));
    else if (!user.userName.isEmpty())
        m_name->setText(user.userName);
    else
        m_name->setText(changeLangeString(m_profileAnswered ? "用户名" : "加载中"));
    // The header shows only a short failure line; the server's reason stays reachable as the
    // tooltip, which is cleared when there is no failure.
    m_name->setToolTip(failed ? user.loadFailure : QString());
    m_signIn->setVisible(!signedIn);
    m_retry->setVisible(failed);
    m_creatorBadge->setVisible(isCreator());
    // When m_streakFailed is set, the count is replaced by two dashes. Otherwise the last computed
    // count is shown, which is 0 until studyDays() answers.
    m_streak->setText(
        changeLangeString("连续学习") + (m_streakFailed ? QStringLiteral("--") : QString::number(m_streakDays))
        + changeLangeString("天"));
    // This relies on MineStyle::row having made child labels named rowIcon and rowLabel. The icon
    // and text switch between the sales entry for a creator and the application entry for anyone
    // else.
    if (m_creatorRow) {
        m_creatorRow->findChild<QLabel*>("rowIcon")->setPixmap(
            AppIcons::icon(isCreator() ? "chart-pie" : "edit").pixmap(24, 24));
        m_creatorRow->findChild<QLabel*>("rowLabel")
            ->setText(changeLangeString(isCreator() ? "销售数据" : "成为认证卡片作者"));
    }
}

// Only a left-button release inside the header's rectangle counts as a tap, so pressing and then
// dragging out cancels it. A counted tap is consumed; every other event takes the default path.
bool LxMineWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && m_header->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        onHeaderTapped();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A guest goes to sign-in. A signed-in user gets the person page, and when it closes the header
// redraws from the possibly edited profile; the QPointer skips this if the tab was destroyed
// first.
void LxMineWidget::onHeaderTapped()
{
    if (!UserProfile::signedIn()) {
        openSignIn();
        return;
    }
    app().routerPush(this, new LxMinePersonWidget, [self = QPointer<LxMineWidget>(this)](const QVariant&) {
        if (self)
            self->refresh();
    });
}

// When the sign-in page closes, refresh() first shows the new signed-in state, then getUserInfo()
// fetches that user's profile. The value the page closes with is ignored.
void LxMineWidget::openSignIn()
{
    app().routerPush(this, new LxLoginWidget(false), [self = QPointer<LxMineWidget>(this)](const QVariant&) {
        if (!self)
            return;
        self->refresh();
        self->getUserInfo();
    });
}

// The same callback serves success and failure. Either way the first answer has arrived, so
// m_profileAnswered switches the placeholder from loading to the generic name. Any failure text is
// read by refresh() from loadFailure.
void LxMineWidget::getUserInfo()
{
    QPointer<LxMineWidget> self(this);
    const auto answered = [self] {
        if (!self)
            return;
        self->m_profileAnswered = true;
        self->refresh();
    };
    UserProfile::load(this, answered, answered);
}

void LxMineWidget::studyDays()
{
    // With no open database there is no log to read, and the streak keeps its previous value.
    if (!app().hasDb())
        return;
    QPointer<LxMineWidget> self(this);
    // The database path is taken now and the log is read in the background. The callback checks
    // the QPointer because the tab may be destroyed before the read finishes.
    HomeStats::readInBackground(app().db().path(), this, [self](const std::optional<HomeStats::Figures>& read) {
        if (!self)
            return;
        // A log that could not be read (in the log) shows no streak rather than none.
        self->m_streakFailed = !read;
        if (!read) {
            self->refresh();
            return;
        }
        const HomeStats::Figures& figures = *read;
        for (const QDate& date : figures.studyDates)
            app().i(QStringLiteral("DateTimeDay:%1").arg(date.toString("yyyy/M/d")));
        // Today comes from TimeUtil's clock turned into a local calendar date. The streak is
        // counted back from that day over the logged study dates.
        const QDate today = QDateTime::fromMSecsSinceEpoch(TimeUtil::nowMilliseconds()).date();
        self->m_streakDays = HomeStats::streak(figures.studyDates, today);
        self->refresh();
        // The signal carries the new count after the header already shows it. A failed read
        // returns earlier and emits nothing.
        emit self->streakComputed(self->m_streakDays);
    });
}

// There are three cases, read from the shared profile. A creator opens sales data, and a pending
// review (auditStatus 1) only shows a toast. Anyone else opens the application page, which reloads
// the profile when it reports back so the row can change.
void LxMineWidget::onCreatorTapped()
{
    const UserInfoSingleton& user = UserInfoSingleton::getInstance();
    if (user.isResourceCreator == 1) {
        app().routerPush(this, new LxMineSalesDataWidget);
    } else if (user.auditStatus == 1) {
        app().toast(changeLangeString("您的作者身份正在审核中～"));
    } else {
        QPointer<LxMineWidget> self(this);
        app().routerPush(this, new LxAuthenWriterWidget([self] {
            if (self)
                self->getUserInfo();
        }));
    }
}

// Dispatches on the object names given in kEntries; a name that matches none of them does nothing.
void LxMineWidget::onEntryTapped(const QString& name)
{
    if (name == QLatin1String("mineCollection")) {
        app().routerPush(this, new LxMineResourceCollectionWidget);
        app().i(QStringLiteral("我的收藏123～"));
    } else if (name == QLatin1String("mineHelp")) {
        app().i(QStringLiteral("使用帮助"));
        // Help and privacy pages are built with serverPage(), so they follow whichever server base
        // URL is configured.
        app().routerPush(this, new LxWebViewWidget(serverPage(QStringLiteral("/service/service_manual"))));
    } else if (name == QLatin1String("minePrivacy")) {
        app().routerPush(this, new LxWebViewWidget(serverPage(QStringLiteral("/privacy_policy"))));
    } else if (name == QLatin1String("mineContact")) {
        app().i(QStringLiteral("联系客服"));
        showContactSheet();
    } else if (name == QLatin1String("mineAbout")) {
        app().routerPush(this, new LxAboutUsWidget);
    } else if (name == QLatin1String("mineRate")) {
        // Said on the tab: a tap that opens nothing would look as if it had not been taken.
        if (const auto failure = launchXiaomiMarket())
            app().toast(*failure);
    } else if (name == QLatin1String("mineBackup")) {
        app().routerPush(this, new LxMineDataBaseWidget);
    } else if (name == QLatin1String("mineMedia")) {
        app().routerPush(this, new LxMineMediaManagerWidget);
    } else if (name == QLatin1String("mineAudio")) {
        app().routerPush(this, new LxMineAudioManagerWidget);
    }
}

// Builds a sheet widget and hands it to the app's modal page. The Chinese interface offers a
// selectable WeChat account and, if the profile holds a QR code URL, a tappable code. Other
// interfaces offer a selectable email address with a copy button.
void LxMineWidget::showContactSheet()
{
    auto* sheet = new QWidget;
    sheet->setObjectName("mineContactSheet");
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet("QWidget#mineContactSheet { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                         " stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); border-top-left-radius: 16px;"
                         " border-top-right-radius: 16px; }");
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    if (chinese()) {
        auto* heading = new QLabel(changeLangeString("添加客服微信"));
        heading->setStyleSheet("color: " LOOK_TEXT_STRONG
                               "; font-size: 18px; font-weight: 600; background: transparent;");
        column->addWidget(heading, 0, Qt::AlignHCenter);
        auto* account = new QLabel(QStringLiteral("微信号：") + MineStyle::supportWeChat());
        account->setObjectName("contactWeChat");
        account->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px; background: transparent;");
        account->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(account, 0, Qt::AlignHCenter);
        const QString qr = UserInfoSingleton::getInstance().wechatQrCode;
        // With no QR URL in the profile, both the code and its hint are left out.
        if (!qr.isEmpty()) {
            auto* code = new QPushButton;
            code->setObjectName("contactQrCode");
            code->setFlat(true);
            code->setFixedSize(150, 150);
            code->setStyleSheet("QPushButton { border: none; background: transparent; }");
            // The picture is a child label of the flat button and ignores the mouse, so a tap on
            // the image clicks the button.
            auto* picture = new QLabel(code);
            MineStyle::showRemoteImage(picture, qr, QSize(150, 150), false);
            picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            connect(code, &QPushButton::clicked, this, &LxMineWidget::downloadCodeWithUrl);
            column->addWidget(code, 0, Qt::AlignHCenter);
            auto* hint = new QLabel(changeLangeString("点击二维码保存到相册"));
            hint->setStyleSheet("color: " LOOK_TEXT_DIM "; font-size: 13px; background: transparent;");
            column->addWidget(hint, 0, Qt::AlignHCenter);
        }
    } else {
        auto* heading = new QLabel(QStringLiteral("Please sent us email"));
        heading->setObjectName("contactHeading");
        heading->setStyleSheet("color: black; font-size: 18px; font-weight: 600; background: transparent;");
        column->addWidget(heading, 0, Qt::AlignHCenter);
        auto* address = new QLabel(QStringLiteral("Email: ") + MineStyle::supportEmail());
        address->setObjectName("contactEmail");
        address->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px; background: transparent;");
        address->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(address, 0, Qt::AlignHCenter);
        auto* copy = new QPushButton(QStringLiteral("Copy"));
        copy->setObjectName("contactCopy");
        copy->setCursor(Qt::PointingHandCursor);
        copy->setStyleSheet("QPushButton { border: 1px solid " LOOK_TEXT_STRONG
                            "; border-radius: 12px; padding: 4px 16px;"
                            " background: transparent; color: " LOOK_TEXT_STRONG "; }");
        // The address is read again from MineStyle when the button is clicked, not taken from the
        // label's text.
        connect(copy, &QPushButton::clicked, this,
            [] { QApplication::clipboard()->setText(MineStyle::supportEmail()); });
        column->addWidget(copy, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    App::ModalOptions options;
    options.backgroundColor = QColor(LOOK_GREEN);
    app().modalPage(this, sheet, options);
}

// Downloads the QR picture into the documents folder, then copies it into the pictures folder.
// Both copies use a name built from the current milliseconds, so repeated saves get different
// names. The toast announces the start before any answer, and progress is ignored.
void LxMineWidget::downloadCodeWithUrl()
{
    const QString qr = UserInfoSingleton::getInstance().wechatQrCode;
    if (qr.isEmpty())
        return;
    app().toast(changeLangeString("下载中～"));
    const QString name = QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".png");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath creates any missing folders and also succeeds when the folder already exists.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    download(
        this, qr, path, [](double) {},
        [path, name] {
            // This platform's photo library is the user's pictures folder.
            const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            QDir().mkpath(pictures);
            // QFile::copy does not overwrite an existing file. A failed copy is only logged, with
            // no toast.
            if (QFile::copy(path, pictures + QLatin1Char('/') + name))
                app().toast(changeLangeString("已经保存到系统相册"));
            else
                app().i(QStringLiteral("downLoadError"));
        },
        [] { app().i(QStringLiteral("downLoadError")); });
}
