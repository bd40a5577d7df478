/*
 * Runs one collection sync inside a dialog. The constructor builds a CollectionSync, connects each
 * of its signals to a handler here and starts it with getSyncKey. Status texts go to the label
 * under the turning cloud. A failure or a storage shortage stops the cloud and shows the close
 * button through endWith. A mode request opens a chooser sheet whose answer goes back to the run
 * through chooseMode. The opener hears at most one of its two callbacks, because reportDone and
 * reportStop share the m_reported flag.
 */
#include "page/sync/LxSynchProcessWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/LxChoiceMenuWidget.h"
#include "component/OverlayRoute.h"
#include "component/PrimaryButton.h"
#include "page/Login/LxLoginWidget.h"
#include "page/sync/SyncTurningIcon.h"
#include "service/sync/CollectionSync.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define SYNCH_PROCESS_ICON "#9CCBF5"

// The run gets the database only when the app has one, and a null pointer otherwise.
LxSynchProcessWidget::LxSynchProcessWidget(
    std::function<void()> syncDoneCallback, std::function<void()> syncStopCallback, QWidget* parent)
    : QWidget(parent)
    , m_sync(new CollectionSync(this, app().hasDb() ? &app().db() : nullptr, app().sp()))
    , m_cloud(new SyncTurningIcon(AppIcons::icon("refresh", QColor(LOOK_ACCENT_BLUE)), 30,
          AppIcons::icon("cloud", QColor(SYNCH_PROCESS_ICON)), 110))
    , m_status(new QLabel)
    , m_close(new QToolButton)
    , m_signIn(PrimaryButton::make(changeLangeString("登录"), QStringLiteral("syncSignIn")))
    , m_done(std::move(syncDoneCallback))
    , m_stop(std::move(syncStopCallback))
{
    // This is set before getSyncKey at the end of the constructor, so the run has the language
    // from its first step.
    m_sync->setLanguageCode(globals::uiLanguageCode);
    setObjectName("LxSynchProcessWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxSynchProcessWidget { background: white; border-radius: 12px; }");
    setFixedWidth(280);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 12);
    column->setSpacing(0);
    column->addWidget(m_cloud, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    m_status->setObjectName("syncStatus");
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setStyleSheet("font-size: 16px; font-weight: 400; color: black;");
    column->addWidget(m_status);
    m_close->setObjectName("syncCloseButton");
    m_close->setIcon(AppIcons::icon("x"));
    m_close->setIconSize(QSize(22, 22));
    m_close->setFixedSize(44, 44);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(changeLangeString("关闭"));
    m_close->setStyleSheet("QToolButton { border: none; border-radius: 22px; background: white; }"
                           "QToolButton:hover { background: " LOOK_PAGE
                           "; } QToolButton:pressed { background: " LOOK_PAGE_HOVER "; }");
    // The button stays hidden until endWith shows it, which happens after a failure, a storage
    // shortage or a mode sheet closed without a choice.
    m_close->hide();
    // The stop is reported here, before the dialog closes. When the destructor later cancels
    // again, m_reported is already set, so the opener is not called a second time.
    connect(m_close, &QToolButton::clicked, this, [this] {
        m_sync->cancel();
        reportStop();
        closeDialog();
    });
    m_signIn->hide();
    connect(m_signIn, &QPushButton::clicked, this, &LxSynchProcessWidget::openSignIn);
    column->addSpacing(14);
    column->addWidget(m_signIn, 0, Qt::AlignHCenter);
    column->addWidget(m_close, 0, Qt::AlignHCenter);

    // Every signal is connected before getSyncKey starts the run, so a signal emitted at once
    // still reaches these handlers.
    connect(m_sync, &CollectionSync::statusChanged, this, &LxSynchProcessWidget::setStatus);
    // The run's messages outlive the dialog: the toast shows on the window.
    connect(m_sync, &CollectionSync::notice, this, [](const QString& text) { app().toast(changeLangeString(text)); });
    connect(m_sync, &CollectionSync::modeChoiceRequested, this, &LxSynchProcessWidget::modelPageSelection);
    // This shows the button straight away and leaves the cloud and the status line to the run's
    // other signals.
    connect(m_sync, &CollectionSync::signInNeeded, m_signIn, &QWidget::show);
    connect(m_sync, &CollectionSync::failed, this, &LxSynchProcessWidget::endWith);
    // The text goes through endWith, which translates it.
    connect(m_sync, &CollectionSync::storageFull, this, [this] { endWith(QStringLiteral("云空间不足～")); });
    connect(m_sync, &CollectionSync::syncDone, this, &LxSynchProcessWidget::reportDone);
    connect(m_sync, &CollectionSync::syncStopped, this, &LxSynchProcessWidget::reportStop);
    connect(m_sync, &CollectionSync::closeRequested, this, &LxSynchProcessWidget::closeDialog);
    m_status->setText(changeLangeString("云同步中..."));
    m_cloud->start();
    m_sync->getSyncKey();
}

// disconnect(this) comes before cancel, so nothing the run emits while stopping reaches the
// handlers of a widget being destroyed. The result of cancel then picks which of the two reports
// the opener gets.
LxSynchProcessWidget::~LxSynchProcessWidget()
{
    // Closed while a run was going on (tap outside, Esc): it stops here and writes nothing more.
    m_sync->disconnect(this);
    // A pull that committed before the stop reached it is kept: the run counts as done.
    const bool pulled = m_sync->cancel();
    if (m_chooser)
        m_chooser->close();
    // If a report was already made, for example by the close button or by sign-in, both calls do
    // nothing.
    if (pulled)
        reportDone();
    else
        reportStop();
}

QString LxSynchProcessWidget::syncStatusText() const { return m_status->text(); }
bool LxSynchProcessWidget::showClose() const { return !m_close->isHidden(); }
bool LxSynchProcessWidget::offersSignIn() const { return !m_signIn->isHidden(); }
bool LxSynchProcessWidget::isTurning() const { return m_cloud->isTurning(); }
QWidget* LxSynchProcessWidget::modeChooser() const { return m_chooser ? m_chooser->content() : nullptr; }

void LxSynchProcessWidget::setStatus(const QString& text)
{
    // The run's own texts are already translated, or chosen by language ("检查数据中").
    m_status->setText(text);
}

void LxSynchProcessWidget::endWith(const QString& text)
{
    m_cloud->stop();
    m_status->setText(changeLangeString(text));
    m_close->show();
    adjustSize();
}

void LxSynchProcessWidget::reportDone()
{
    // Whichever of done or stop comes first is the only report. With a null m_done the flag stays
    // unset, so a later reportStop can still report.
    if (!m_reported && m_done) {
        m_reported = true;
        m_done();
    }
}

void LxSynchProcessWidget::reportStop()
{
    if (!m_reported && m_stop) {
        m_reported = true;
        m_stop();
    }
}

void LxSynchProcessWidget::openSignIn()
{
    // The sign-in page opens on the page stack beneath the dialog; the dialog is done.
    reportStop();
    // The opener has already been told of the stop by this point, and the dialog closes only after
    // the push.
    app().routerPush(this, new LxLoginWidget(false));
    closeDialog();
}

void LxSynchProcessWidget::closeDialog()
{
    // The chooser is a separate OverlayRoute, so it is closed on its own, before the dialog's
    // route.
    if (m_chooser)
        m_chooser->close();
    // Outside an overlay route the dialog is only hidden.
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
    else
        hide();
}

void LxSynchProcessWidget::modelPageSelection(const QString& heading, const QStringList& modes)
{
    struct Row {
        const char* mode;
        const char* title;
        const char* subtitle;
    };
    // The table's order decides the sheet's order. With modes {"merge","upload"}, offered becomes
    // ["upload","merge"], and a tap on row 1 sends "merge". A mode that is not in the table is
    // never offered.
    static const Row rows[] = { { "upload", "上传本地数据", "以本地数据为基准进行操作" },
        { "download", "下载云端数据", "以云端数据为基准进行操作" },
        { "merge", "合并两端的数据（推荐）", "合并云端与本地数据" } };
    QStringList offered, titles, subtitles;
    for (const Row& row : rows) {
        if (!modes.contains(QLatin1String(row.mode)))
            continue;
        offered << QLatin1String(row.mode);
        titles << changeLangeString(row.title);
        subtitles << changeLangeString(row.subtitle);
    }
    // The flag is shared by the choice callback and the close hook, which both outlive this call;
    // the close hook reads it to tell a close after a choice from a close without one.
    auto chosen = std::make_shared<bool>(false);
    QPointer<LxSynchProcessWidget> self(this);
    auto* menu = new LxChoiceMenuWidget(titles, subtitles, -1, [self, offered, chosen](int index) {
        // Through the QPointer, a choice that arrives after the dialog is gone does nothing, and
        // an index outside offered is ignored.
        if (!self || index < 0 || index >= offered.size())
            return;
        *chosen = true;
        self->m_sync->chooseMode(offered[index]);
    });
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* title = new QLabel(heading);
    title->setObjectName("syncModeHeading");
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet("font-size: 17px; font-weight: 600; color: " LOOK_TEXT ";");
    layout->addWidget(title);
    layout->addWidget(menu, 1);

    App::ModalOptions options;
    options.height = LxChoiceMenuWidget::kSheetHeight;
    options.dissmissAble = false;
    options.drawAble = true;
    // Closed without a choice: the run waits for nothing more; the close button ends it.
    options.onTapCloseBefore = [self, chosen] {
        if (self && !*chosen)
            self->endWith(changeLangeString("未选择同步方式"));
    };
    // m_chooser is a QPointer, so it becomes null once the sheet's route is destroyed, and
    // modeChooser then returns nullptr.
    m_chooser = app().modalPage(this, sheet, options);
}
