/*
 * Keeps a card list page's selection and runs batch changes on it. Each action copies the selected
 * ids, runs one `CardBatchOps` change on a worker through `CardBatchJob` behind a working note,
 * and passes the result to `finish`, which toasts, empties the selection, updates the bar, emits
 * `selectionChanged` and reloads the page. `m_working` lets only one change run at a time, and
 * every callback holds a `QPointer` so that a controller destroyed in the meantime is skipped.
 * Picker, menu and single-card actions first open routes over `m_host`, then enter the same
 * `runBatch` path. `batchBar` builds the bar once, and `updateBar` keeps its count and select-all
 * label in step with the selection.
 */
#include "page/deck/CardBatchController.h"
#include "page/deck/CardListPopOver.h"

#include "App.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "page/deck/LxDeckCardInfoWidget.h"
#include "page/deck/LxPopOverMoreWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/deck/LxPopOvertextWidget.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/edit/LxSelectModelWidget.h"
#include "page/study/LxStudyFlagMenuWidget.h"
#include "service/cards/CardBatchJob.h"
#include "service/cards/CardBatchOps.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

// Parented to the host page, so the controller is destroyed with it; `m_host` is a `QPointer`, so
// actions started later see null and do nothing.
CardBatchController::CardBatchController(QWidget* host, std::function<void()> reload)
    : QObject(host)
    , m_host(host)
    , m_reload(std::move(reload))
{
}

void CardBatchController::setSelectionMode(bool on)
{
    // Each selection change follows the same order: the selection first, then the bar's text, then
    // the signal, so the page's redraw reads the new state.
    m_selection.setSelectionMode(on);
    updateBar();
    emit selectionChanged();
}

void CardBatchController::toggle(qint64 cardId)
{
    m_selection.toggle(cardId);
    updateBar();
    emit selectionChanged();
}

void CardBatchController::selectAll()
{
    // When everything is already selected, or the page gave no ids reader, the shown rows (an
    // empty list without a rows getter) go straight to `CardSelection::selectAll`, with no wait.
    if (m_selection.allSelected() || !m_readIds) {
        m_selection.selectAll(m_rows ? m_rows() : QList<QVariantMap>());
        updateBar();
        emit selectionChanged();
        return;
    }
    // A second tap while the ids are read would select them twice.
    if (m_readingIds)
        return;
    // Set before the reader is called, because the reader may answer at once and the callback must
    // be able to clear the flag.
    m_readingIds = true;
    QPointer<CardBatchController> self(this);
    // The answer may arrive after the page is gone, hence the `QPointer` check. On failure the
    // flag is cleared but the selection stays as it was, and a toast appears only when the result
    // carries a message.
    m_readIds([self](const ResultOf<QList<qint64>>& ids) {
        if (!self)
            return;
        self->m_readingIds = false;
        if (!ids.ok()) {
            if (!ids.shownMessage().isEmpty())
                app().toast(ids.shownMessage());
            return;
        }
        self->m_selection.selectAll(ids.data);
        self->updateBar();
        emit self->selectionChanged();
    });
}

// Returns true, after a toast, when nothing is selected; every selection action stops then, before
// opening a picker or starting a worker.
bool CardBatchController::refuseEmpty()
{
    if (!m_selection.ids().isEmpty())
        return false;
    app().toast(CardBatchOps::emptySelectionText());
    return true;
}

// On success the selection is emptied through `operationDone`, and the page is redrawn and its
// list read again. A failure keeps the selection untouched.
void CardBatchController::finish(bool ok, const QString& failure)
{
    if (!ok) {
        // Nothing was stored (each action is one transaction): the selection stays for another try.
        if (!failure.isEmpty())
            app().toast(failure);
        return;
    }
    app().toast(changeLangeString("操作成功"));
    m_selection.operationDone();
    updateBar();
    // Taken before the emit, because a slot of `selectionChanged` may destroy the controller; the
    // reload then runs only while the controller still exists.
    const QPointer<CardBatchController> self(this);
    emit selectionChanged();
    // The reload redraws the page with the emptied selection.
    if (self && m_reload)
        m_reload();
}

namespace {

// The note over the window while a change is written: it keeps the page from starting another.
QWidget* workingNote()
{
    // Returned without a parent; `runBatch` hands it to `app().dialog` as the working note.
    auto* card = new QFrame;
    card->setObjectName("batchWorking");
    card->setStyleSheet("#batchWorking { background: white; border-radius: 12px; }");
    card->setFixedWidth(240);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    auto* text = new QLabel(changeLangeString("正在处理…"));
    text->setObjectName("batchWorkingText");
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet("font-size: 15px; color: " LOOK_TEXT ";");
    column->addWidget(text);
    auto* bar = new QProgressBar;
    bar->setRange(0, 0); // no measure of the way: it only shows that the work goes on
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    column->addWidget(bar);
    return card;
}

} // namespace

// Runs one change at a time: a call made while `m_working` is set is dropped with no message.
template <typename T>
void CardBatchController::runBatch(std::function<ResultOf<T>(CardBatchOps&)> change,
    std::function<void(CardBatchController&, const ResultOf<T>&)> ended)
{
    if (m_working)
        return;
    m_working = true;
    // The note is shown only while the host page exists; without one the change still runs, just
    // uncovered.
    if (m_host)
        m_workingNote = app().dialog(m_host, workingNote(), false);
    QPointer<CardBatchController> self(this);
    // Held as a `QPointer`, so the callback does not close a note that has already gone away.
    QPointer<OverlayRoute> note = m_workingNote;
    // Answered on the application object: the commit is announced even when the page has gone.
    CardBatchJob::start<T>(QCoreApplication::instance(), app().db(), std::move(change),
        [self, note, ended = std::move(ended)](const ResultOf<T>& result) {
            // The note closes and the commit is announced even when the controller is gone.
            // `m_working` and `ended` are reached only while it still exists.
            if (note)
                note->close();
            // Written on the worker's connection: the program's caches and screens follow.
            if (result.ok() && app().hasDb())
                CollectionChanges::announceAll(app().db());
            if (!self)
                return;
            self->m_working = false;
            ended(*self, result);
        });
}

// Refuses an empty selection at once, otherwise copies the ids now, so that toggles made while the
// worker runs do not change which cards are written.
template <typename T>
void CardBatchController::runOnSelection(std::function<ResultOf<T>(CardBatchOps&, const QList<qint64>&)> change)
{
    if (refuseEmpty())
        return;
    const QList<qint64> ids = m_selection.ids();
    runBatch<T>([ids, change = std::move(change)](CardBatchOps& ops) { return change(ops, ids); },
        [](CardBatchController& controller, const ResultOf<T>& result) { controller.finish(result); });
}

void CardBatchController::setCardsNew()
{
    runOnSelection<int>([](CardBatchOps& ops, const QList<qint64>& ids) { return ops.setCardsNew(ids); });
}

void CardBatchController::unsuspendCards()
{
    runOnSelection<int>([](CardBatchOps& ops, const QList<qint64>& ids) { return ops.unsuspendCards(ids); });
}

void CardBatchController::suspendCards()
{
    runOnSelection<int>([](CardBatchOps& ops, const QList<qint64>& ids) { return ops.suspendCards(ids); });
}

void CardBatchController::deleteCards()
{
    runOnSelection<int>([](CardBatchOps& ops, const QList<qint64>& ids) { return ops.deleteCards(ids); });
}

void CardBatchController::copyCards()
{
    // The list of ids the copy returns reaches only `finish`, which reads just its success and
    // message.
    runOnSelection<QList<qint64>>([](CardBatchOps& ops, const QList<qint64>& ids) { return ops.copyCards(ids); });
}

void CardBatchController::changeCardsModel()
{
    // Only runs when something is selected, so `first()` below has a card to read.
    if (refuseEmpty() || !m_host)
        return;
    // The picker ticks the note type of the first selected card.
    const qint64 current = CardBatchOps(app().db()).noteTypeOf(m_selection.ids().first()).value_or(0);
    QPointer<CardBatchController> self(this);
    app().routerPush(m_host, new LxSelectModelWidget(current, [self](const QVariantMap& model) {
        if (self)
            self->changeCardsModelTo(model.value("id").toLongLong());
    }));
}

// Goes through `refuseEmpty` again, because the selection may have been emptied while the picker
// was open.
void CardBatchController::changeCardsModelTo(qint64 mid)
{
    runOnSelection<int>(
        [mid](CardBatchOps& ops, const QList<qint64>& ids) { return ops.changeCardsModel(ids, mid); });
}

// The decks are read synchronously before the picker opens; a failed read shows its message and
// opens nothing.
void CardBatchController::moveCards()
{
    if (refuseEmpty() || !m_host)
        return;
    const ResultOf<QVariantList> read = DecksService(app().db()).readAllDecks();
    if (!read.ok()) {
        app().toast(read.shownMessage());
        return;
    }
    const QVariantList& decks = read.data;
    QPointer<CardBatchController> self(this);
    app().routerPush(m_host, new LxSelectDecksWidget(decks, 0, m_currentDeck, [self](const QVariantMap& deck) {
        if (self)
            self->moveCardsTo(deck.value("id").toLongLong());
    }));
}

void CardBatchController::moveCardsTo(qint64 did)
{
    runOnSelection<int>([did](CardBatchOps& ops, const QList<qint64>& ids) { return ops.moveCards(ids, did); });
}

// Called by the bar's flag pop-over with the chosen flag.
void CardBatchController::flagCards(int flag)
{
    runOnSelection<int>([flag](CardBatchOps& ops, const QList<qint64>& ids) { return ops.flagCards(ids, flag); });
}

// Deletes a single card by its id through `runBatch` rather than `runOnSelection`, so the
// selection and selection mode stay as they are. The return value is the confirmation route, or
// null without a host page.
OverlayRoute* CardBatchController::deleteOneCard(const QVariantMap& card)
{
    if (!m_host)
        return nullptr;
    const qint64 id = card.value("id").toLongLong();
    QPointer<CardBatchController> self(this);
    return app().confirm(m_host, [self, id] {
        if (!self)
            return;
        self->runBatch<int>([id](CardBatchOps& ops) { return ops.deleteCards({ id }); },
            [](CardBatchController& controller, const ResultOf<int>& result) {
                if (!result.ok()) {
                    if (!result.shownMessage().isEmpty())
                        app().toast(result.shownMessage());
                    return;
                }
                // "删除成功" appears only when at least one card was actually deleted; the list is
                // read again either way.
                if (result.data > 0)
                    app().toast(changeLangeString("删除成功"));
                if (controller.m_reload)
                    controller.m_reload();
            });
    }, changeLangeString("删除卡片之后将无法找回"), changeLangeString("确定删除此卡片？"));
}

// Builds the long-press menu and acts on the chosen entry; each enum value is the id its menu row
// reports back.
void CardBatchController::cardMenu(const QVariantMap& card, QPoint at, std::optional<EditEntry> edit)
{
    if (!m_host)
        return;
    // The values stay fixed whether or not the edit row is present, so the switch below does not
    // depend on which rows were added.
    enum { Edit, Flag, Select, Info, Delete };
    QList<PopupMenuItem> items;
    if (edit)
        items.append({ QStringLiteral("编辑卡片"), int(Edit) });
    items.append({ { QStringLiteral("标记颜色"), int(Flag) },
        { m_selection.selectionMode() ? QStringLiteral("退出选择") : QStringLiteral("批量选中"), int(Select) },
        { QStringLiteral("卡片信息"), int(Info) }, { changeLangeString("删除卡片"), int(Delete) } });
    QPointer<CardBatchController> self(this);
    // The callback copied out of `edit`, or empty when no edit entry was given.
    const std::function<void()> afterEdit = edit ? edit->afterEdit : nullptr;
    app().popupMenu(m_host->window(), items, at.x(), at.y(), [self, card, afterEdit](const QVariant& chosen) {
        // Ignores a choice that arrives after the controller or its host is gone, and an invalid
        // choice value.
        if (!self || !self->m_host || !chosen.isValid())
            return;
        switch (chosen.toInt()) {
        case Edit: {
            // The editor opens with the card's deck read by its `did`; the optional is empty when
            // no deck map comes back.
            const std::optional<QVariantMap> deck = DecksService(app().db()).readDeckMap(card.value("did").toLongLong()).data;
            app().routerPush(self->m_host, new LxCreatCardsWidget(deck, card, afterEdit));
            break;
        }
        case Flag:
            self->flagOneCard(card);
            break;
        case Select:
            self->setSelectionMode(!self->m_selection.selectionMode());
            break;
        case Info:
            LxDeckCardInfoWidget::show(self->m_host, card);
            break;
        case Delete:
            self->deleteOneCard(card);
            break;
        }
    });
}

// Opens the flag menu in a dialog and flags this one card with the first flag tapped. Returns the
// dialog's route, or null without a host page.
OverlayRoute* CardBatchController::flagOneCard(const QVariantMap& card)
{
    if (!m_host)
        return nullptr;
    const qint64 id = card.value("id").toLongLong();
    auto* box = new QWidget;
    box->setObjectName("flagOneCard");
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // Shared with the menu's callback, because the route exists only after the menu widget has
    // been built and handed to `app().dialog`.
    auto route = std::make_shared<QPointer<OverlayRoute>>();
    // The menu reports each tap after a pause: only the first report counts.
    auto reported = std::make_shared<bool>(false);
    QPointer<CardBatchController> self(this);
    column->addWidget(new LxStudyFlagMenuWidget(0, [self, route, reported, id](int flag) {
        if (*reported)
            return;
        *reported = true;
        if (*route)
            (*route)->close();
        if (self)
            self->flagOneCardAs(id, flag);
    }));
    *route = app().dialog(m_host, box, true);
    return *route;
}

// Unlike the single-card delete, this ends in `finish`: the selection is emptied and the list read
// again.
void CardBatchController::flagOneCardAs(qint64 cardId, int flag)
{
    runBatch<int>([cardId, flag](CardBatchOps& ops) { return ops.flagCards({ cardId }, flag); },
        [](CardBatchController& controller, const ResultOf<int>& result) { controller.finish(result); });
}

// Built on the first call and returned on every later call; because `m_bar` is a `QPointer`, a bar
// destroyed with its container is built anew on the next call.
QWidget* CardBatchController::batchBar()
{
    if (m_bar)
        return m_bar;
    auto* bar = new QWidget;
    m_bar = bar;
    bar->setObjectName("selectionBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet("#selectionBar { background: " LOOK_SURFACE "; border-radius: 12px; }");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 6, 8, 6);
    row->setSpacing(4);
    m_count = new QLabel;
    m_count->setObjectName("selectedCount");
    m_count->setStyleSheet("font-size: 14px; color: " LOOK_TEXT ";");
    row->addWidget(m_count);
    m_selectAll = new QPushButton;
    m_selectAll->setObjectName("selectAll");
    m_selectAll->setCursor(Qt::PointingHandCursor);
    m_selectAll->setStyleSheet("QPushButton { border: none; background: transparent; color: " LOOK_GREEN_DARK
                               "; font-size: 14px; padding: 4px 8px; }"
                               "QPushButton:hover { background: " LOOK_PAGE "; border-radius: 6px; }"
                               "QPushButton:pressed { background: " LOOK_PAGE_HOVER
                               "; border-radius: 6px; }");
    connect(m_selectAll, &QPushButton::clicked, this, &CardBatchController::selectAll);
    row->addWidget(m_selectAll);
    row->addStretch(1);
    auto* flag = new LxPopOvertextWidget([this](int chosen) { flagCards(chosen); });
    flag->setObjectName("batchFlag");
    row->addWidget(flag);
    auto* move = new QPushButton(changeLangeString("移动"));
    move->setObjectName("batchMove");
    move->setCursor(Qt::PointingHandCursor);
    move->setStyleSheet("QPushButton { border: none; background: transparent; color: " LOOK_GREEN_DARK
                        "; font-size: 14px; padding: 4px 8px; }"
                        "QPushButton:hover { background: " LOOK_PAGE "; border-radius: 6px; }"
                        "QPushButton:pressed { background: " LOOK_PAGE_HOVER "; border-radius: 6px; }");
    connect(move, &QPushButton::clicked, this, &CardBatchController::moveCards);
    row->addWidget(move);
    auto* more = new LxPopOverMoreWidget(
        "deck_detail_more.png", [this] { deleteCards(); }, [this] { suspendCards(); }, [this] { unsuspendCards(); },
        [this] { setCardsNew(); }, [this] { copyCards(); }, [this] { changeCardsModel(); });
    more->setObjectName("batchMore");
    row->addWidget(more);
    // Fills the count and the select-all label at once, so a bar made mid-selection shows the
    // current state.
    updateBar();
    return bar;
}

void CardBatchController::updateBar()
{
    // Nothing to update until `batchBar` has built the labels.
    if (!m_bar)
        return;
    // For example, three selected ids give "已选3".
    m_count->setText(changeLangeString("已选") + QString::number(m_selection.ids().size()));
    m_selectAll->setText(m_selection.allSelected() ? changeLangeString("反选") : changeLangeString("全选"));
}
