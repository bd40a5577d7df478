/*
 * A deck's settings screen reads the deck record and its options group and shows them in rows. The
 * rows are built once in build(). refreshStates reads the group through
 * DeckOptionsEditor::readShown by the deck's "conf" value, keeps it in m_group and m_newSpread,
 * and redraw fills the rows from those. Each row opens a choice menu, an entry dialog or a confirm
 * dialog. The dialog's action reaches the screen through a QPointer, so it is skipped if the
 * screen was closed in the meantime. Most stores end in afterChange, which shows any failure,
 * reads the state again and, on success, calls m_callback.
 */
#include "page/home/LxDeckDetailSettingWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/CollectionFollower.h"
#include "component/LookColours.h"
#include "component/LxChoiceMenuWidget.h"
#include "component/Navigator.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/home/DeckSettingRow.h"
#include "page/home/LxDeckMoreSettingWidget.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckMaintenance.h"
#include "service/decks/DeckNameOrder.h"
#include "service/decks/DeckOptionsEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps the part after the last separator. For "A" + separator + "B" this gives "B"; a name
// without a separator comes back whole.
QString lastLevel(const QString& name) { return name.split(DeckNameOrder::kSeparator).last(); }

// Returns empty text when there is no group, the section is missing or not an object, or the key
// is absent. JSON strings come back unquoted and other values as their dumped JSON, so 20 gives
// "20" and a new-order value of 0 gives "0".
QString memberText(const std::optional<OJson>& group, const char* section, const char* key)
{
    if (!group || !group->contains(section) || !(*group)[section].is_object() || !(*group)[section].contains(key))
        return {};
    const OJson& value = (*group)[section][key];
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// A one-line text field for the confirm dialogs, whose text outlives the dialog.
QLineEdit* entryField(const QString& text, const QString& hint, std::shared_ptr<QString>& kept)
{
    // kept is replaced by a fresh shared string that starts as the initial text and is updated on
    // each edit. The connection belongs to the field, so it ends with the field. Callers capture
    // the shared pointer in the dialog action and read it there.
    auto* field = new QLineEdit(text);
    field->setObjectName("entryField");
    field->setPlaceholderText(hint);
    field->setFrame(false);
    field->setMinimumWidth(240);
    field->setStyleSheet("background: transparent; font-size: 16px; color: " LOOK_TEXT ";");
    kept = std::make_shared<QString>(text);
    QObject::connect(field, &QLineEdit::textChanged, field, [kept](const QString& t) { *kept = t; });
    return field;
}

} // namespace

LxDeckDetailSettingWidget::LxDeckDetailSettingWidget(
    QVariantMap deckMap, DecksModel deckModel, std::function<void()> callback, QWidget* parent)
    : QWidget(parent)
    , m_deckMap(std::move(deckMap))
    , m_deckModel(std::move(deckModel))
    , m_callback(std::move(callback))
{
    build();
    refreshStates();
}

// m_deckMap starts with only the id. If no record is found it stays that way, and confId() is then
// an empty QVariant. On a failed read m_deckModel keeps its default value.
LxDeckDetailSettingWidget::LxDeckDetailSettingWidget(qint64 deckId, std::function<void()> callback, QWidget* parent)
    : QWidget(parent)
    , m_deckMap({ { "id", deckId } })
    , m_callback(std::move(callback))
{
    reloadDeckRecord();
    // readTodayDeckInfo is given a copy, so whatever it does with its argument leaves m_deckMap as
    // read.
    QVariantMap record = m_deckMap;
    if (const ResultOf<DecksModel> model = m_decksService.readTodayDeckInfo(record); model.ok())
        m_deckModel = model.data;
    build();
    refreshStates();
}

void LxDeckDetailSettingWidget::build()
{
    setObjectName("LxDeckDetailSettingWidget");
    // Only changes to options, decks or the collection row trigger a refresh. The record is read
    // first so that the name and "conf" are current before the group is read again.
    m_changes = new CollectionFollower(this, [this](const ChangeSet&) {
        reloadDeckRecord();
        refreshStates();
    }, [](const ChangeSet& changes) { return changes.options || changes.decks || changes.collectionRow; });
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(LOOK_SHEET));
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The bar's name label is kept so redraw can fill in the deck name.
    const DeckSettingRow::TitleBar titleBar
        = DeckSettingRow::titleBar(this, "deckSettingBack", changeLangeString("记忆库设置"));
    m_deckName = titleBar.deckName;
    column->addWidget(titleBar.bar);

    auto* body = new QWidget;
    body->setAutoFillBackground(true);
    body->setPalette(palette);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 8, 16, 24);
    bodyColumn->setSpacing(14);
    // This notice stays hidden until redraw finds that no group could be read.
    m_notice = new QLabel(changeLangeString(DeckOptionsEditor::kMissingGroup));
    m_notice->setObjectName("missingGroupNotice");
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet("color: " LOOK_DANGER "; font-size: 14px; padding: 4px;");
    m_notice->hide();
    bodyColumn->addWidget(m_notice);

    // A null action leaves the click unconnected, so rows whose handler needs an argument connect
    // a lambda instead.
    auto row = [this](const char* name, const QString& label, void (LxDeckDetailSettingWidget::*action)()) {
        auto* r = new DeckSettingRow(label);
        r->setObjectName(name);
        if (action)
            connect(r, &QPushButton::clicked, this, action);
        return r;
    };
    m_planRow = row("planRow", changeLangeString("学习计划"), &LxDeckDetailSettingWidget::openPlanMenu);
    m_newLimitRow = row("newLimitRow", changeLangeString("每日新卡上限（张）"), nullptr);
    connect(m_newLimitRow, &QPushButton::clicked, this, [this] { reMaxNewRevCount(0); });
    m_revLimitRow = row("revLimitRow", changeLangeString("每日复习上限（张）"), nullptr);
    connect(m_revLimitRow, &QPushButton::clicked, this, [this] { reMaxNewRevCount(1); });
    m_newOrderRow = row("newOrderRow", changeLangeString("新卡牌学习顺序"), &LxDeckDetailSettingWidget::openNewOrderMenu);
    m_queueOrderRow
        = row("queueOrderRow", changeLangeString("学习队列顺序"), &LxDeckDetailSettingWidget::openQueueOrderMenu);
    bodyColumn->addWidget(
        DeckSettingRow::panel({ m_planRow, m_newLimitRow, m_revLimitRow, m_newOrderRow, m_queueOrderRow }));

    bodyColumn->addWidget(DeckSettingRow::panel(
        { row("advancedRow", changeLangeString("高级设置"), &LxDeckDetailSettingWidget::openAdvanced) }));

    // The pause row is kept in a member because redraw switches its label between pause and
    // resume.
    m_pauseRow = row("pauseRow", changeLangeString("暂停学习"), &LxDeckDetailSettingWidget::pauseOrResume);
    bodyColumn->addWidget(DeckSettingRow::panel(
        { row("resetRow", changeLangeString("重置学习进度"), &LxDeckDetailSettingWidget::resetProgress), m_pauseRow }));

    auto* renameRow = row("renameRow", changeLangeString("重命名记忆库"), nullptr);
    connect(renameRow, &QPushButton::clicked, this, [this] { reNameDecks(m_deckMap); });
    auto* deleteRow = row("deleteRow", changeLangeString("删除记忆库"), nullptr);
    connect(deleteRow, &QPushButton::clicked, this, [this] { deleteDeck(m_deckMap); });
    // Only the delete row's label takes the danger colour.
    deleteRow->findChild<QLabel*>("rowLabel")->setStyleSheet(
        "color: " LOOK_DANGER "; font-size: 15px; font-weight: 500; background: transparent;");
    bodyColumn->addWidget(DeckSettingRow::panel({ row("moveRow", changeLangeString("移动记忆库"), &LxDeckDetailSettingWidget::moveDeck),
        row("subDeckRow", changeLangeString("创建子记忆库"), &LxDeckDetailSettingWidget::createSubDeck), renameRow,
        deleteRow }));
    bodyColumn->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    AppLook::centreReadable(scroll);
    column->addWidget(scroll, 1);
}

void LxDeckDetailSettingWidget::refreshStates()
{
    if (m_changes)
        m_changes->settled();
    // The group is looked up by the deck's "conf" value. A deck record without one passes an empty
    // QVariant.
    const ResultOf<DeckOptionsEditor::Shown> shown = DeckOptionsEditor::readShown(app().db(), confId());
    if (!shown.ok()) {
        // The values shown last stay; they are not offered as if the group were missing.
        app().toast(shown.shownMessage());
        return;
    }
    // m_group may be empty even on success; redraw then shows the missing-group notice and empty
    // values.
    m_group = shown.data.group;
    m_newSpread = shown.data.newSpread;
    loadMemoType();
}

void LxDeckDetailSettingWidget::loadMemoType()
{
    // A screen without a group is shown as custom. m_memoType also starts at 3 before any read.
    m_memoType = m_group ? DeckOptionsEditor::detectPlan(*m_group) : DeckOptionsEditor::Custom;
    redraw();
}

void LxDeckDetailSettingWidget::redraw()
{
    const QString name = m_deckMap.value("name").toString();
    DeckSettingRow::showDeckName(m_deckName, name);
    m_notice->setVisible(!m_group);

    static const char* plans[] = { "长期记忆模式", "中期记忆模式", "突击记忆模式" };
    // Indexes 0 to 2 name the three plans; any other value shows the custom label as written here.
    m_planRow->setValue(m_memoType < 3 ? changeLangeString(plans[m_memoType]) : QStringLiteral("自定义记忆模式"));
    m_newLimitRow->setValue(memberText(m_group, "new", "perDay"));
    m_revLimitRow->setValue(memberText(m_group, "rev", "perDay"));
    // Only a stored order of 0 reads as random. Any other value, and the empty text of a missing
    // group, reads as added order.
    m_newOrderRow->setValue(
        changeLangeString(memberText(m_group, "new", "order") == "0" ? "随机顺序" : "添加顺序"));
    static const char* spreads[] = { "新卡复习卡混合出现", "复习卡优先学习", "新卡优先学习" };
    // A spread of 0 shows mixed, 1 shows reviews first, and any other value shows new cards first.
    // For example, 2 and 5 both show new cards first.
    m_queueOrderRow->setValue(changeLangeString(spreads[m_newSpread == 0 ? 0 : m_newSpread == 1 ? 1 : 2]));
    // Without a group the deck counts as not paused, so the row offers to pause.
    const bool paused = m_group && DeckOptionsEditor::isPaused(*m_group);
    m_pauseRow->setLabel(changeLangeString(paused ? "恢复学习" : "暂停学习"));
}

void LxDeckDetailSettingWidget::afterChange(const ResultOf<bool>& result, bool notify)
{
    if (!result.ok())
        app().toast(result.shownMessage());
    // The state is read again even after a failure, so the rows show what is stored rather than
    // what was asked for.
    refreshStates();
    if (result.ok() && notify)
        notifyOpener();
}

void LxDeckDetailSettingWidget::notifyOpener()
{
    if (m_callback)
        m_callback();
}

void LxDeckDetailSettingWidget::reloadDeckRecord()
{
    // The record is replaced only when one is returned. On a missing deck or a failed read the old
    // map stays.
    if (auto record = DeckMaintenance::readDeckRecord(app().db(), m_deckMap.value("id").toLongLong()).data)
        m_deckMap = *record;
}

void LxDeckDetailSettingWidget::applyLearningPlan(int index)
{
    afterChange(DeckOptionsEditor::applyLearningPlan(app().db(), confId(), index));
}

void LxDeckDetailSettingWidget::chooseNewOrder(int index)
{
    afterChange(DeckOptionsEditor::setNewOrder(app().db(), confId(), index));
}

void LxDeckDetailSettingWidget::chooseQueueOrder(int index)
{
    // No confId is passed, so this choice does not depend on the deck's group.
    afterChange(DeckOptionsEditor::setQueueOrder(app().db(), index));
}

void LxDeckDetailSettingWidget::saveDailyLimit(int type, const QString& text)
{
    // The entered text is passed exactly as typed.
    afterChange(DeckOptionsEditor::setDailyLimit(app().db(), confId(), type, text));
}

void LxDeckDetailSettingWidget::setPaused(bool paused)
{
    const ResultOf<bool> result = DeckOptionsEditor::setPaused(app().db(), confId(), paused);
    afterChange(result);
    // The success toast comes after afterChange, so it follows any refresh message.
    if (result.ok())
        app().toast(changeLangeString(paused ? "暂停成功" : "恢复成功"));
}

void LxDeckDetailSettingWidget::openPlanMenu()
{
    QPointer<LxDeckDetailSettingWidget> self(this);
    // The current plan index marks the selected entry. Menu indexes 0 to 2 match the plan names
    // used in redraw.
    LxChoiceMenuWidget::showMenu(this,
        { changeLangeString("长期记忆模式"), changeLangeString("中期记忆模式"), changeLangeString("突击记忆模式") },
        { changeLangeString("长期使用Anki算法背书"), changeLangeString("3-6个月后有考试"),
            changeLangeString("近几天有考试") },
        m_memoType, [self](int index) {
            if (self)
                self->applyLearningPlan(index);
        });
}

void LxDeckDetailSettingWidget::openNewOrderMenu()
{
    QPointer<LxDeckDetailSettingWidget> self(this);
    LxChoiceMenuWidget::showMenu(this, { changeLangeString("按随机顺序学习新卡"), changeLangeString("按添加顺序学习新卡") },
        { changeLangeString("学习的时候会随机抽取新卡学习"), changeLangeString("会按照卡片的添加顺序进行学习") },
        memberText(m_group, "new", "order").toInt(), [self](int index) {
            if (self)
                self->chooseNewOrder(index);
        });
}

void LxDeckDetailSettingWidget::openQueueOrderMenu()
{
    QPointer<LxDeckDetailSettingWidget> self(this);
    LxChoiceMenuWidget::showMenu(this,
        { changeLangeString("新卡复习卡混合出现"), changeLangeString("复习卡优先学习"), changeLangeString("新卡优先学习") },
        { changeLangeString("学习的时候新卡和复习卡混合学习"), changeLangeString("先学习完复习卡再学习新卡"),
            changeLangeString("先学习完新卡再学习复习卡") },
        m_newSpread, [self](int index) {
            if (self)
                self->chooseQueueOrder(index);
        });
}

void LxDeckDetailSettingWidget::reMaxNewRevCount(int type)
{
    std::shared_ptr<QString> text;
    // Type 0 reads the "new" section and any other type reads "rev", so the dialog starts from the
    // limit stored now.
    QLineEdit* field = entryField(
        memberText(m_group, type == 0 ? "new" : "rev", "perDay"), changeLangeString("请输入名称"), text);
    // This is only a hint to the input method; typed text is not restricted, and the store call
    // receives whatever was entered.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    QPointer<LxDeckDetailSettingWidget> self(this);
    app().confirm(
        this,
        [self, text, type] {
            if (self)
                self->saveDailyLimit(type, *text);
        },
        field, changeLangeString(type == 0 ? "每日新卡上限" : "每日复习卡上限"));
    field->setFocus();
}

void LxDeckDetailSettingWidget::pauseOrResume()
{
    // The action applies the opposite of the state read when the dialog opened, even if the stored
    // state changes while the dialog is open.
    const bool paused = m_group && DeckOptionsEditor::isPaused(*m_group);
    QPointer<LxDeckDetailSettingWidget> self(this);
    App::ConfirmOptions options;
    options.confirmText = changeLangeString(paused ? "确认恢复" : "确认暂停");
    app().confirm(
        this,
        [self, paused] {
            if (self)
                self->setPaused(!paused);
        },
        paused ? QStringLiteral("恢复学习会按照默认数量安排新卡和复习卡学习")
               : changeLangeString("暂停学习会导致不再安排学习本记忆库所有卡片"),
        changeLangeString(paused ? "恢复学习该记忆库" : "暂停学习该记忆库"), options);
}

void LxDeckDetailSettingWidget::openAdvanced()
{
    // What the advanced screen stores is read again when this screen is shown again.
    app().routerPush(this, new LxDeckMoreSettingWidget(m_deckMap));
}

void LxDeckDetailSettingWidget::resetProgress()
{
    QPointer<LxDeckDetailSettingWidget> self(this);
    App::ConfirmOptions options;
    options.confirmText = changeLangeString("确认重置");
    app().confirm(
        this,
        [self] {
            if (self)
                self->confirmReset();
        },
        changeLangeString("重置学习进度会导致记忆库所有卡片之前的学习记录被清除"), changeLangeString("重置学习进度"),
        options);
}

void LxDeckDetailSettingWidget::confirmReset()
{
    afterChange(DeckMaintenance::resetProgress(app().db(), m_deckMap.value("id").toLongLong()));
}

void LxDeckDetailSettingWidget::moveDeck()
{
    // A failed read shows its message, and an empty deck list opens nothing.
    const ResultOf<QVariantList> read = m_decksService.readAllDecks();
    if (!read.ok()) {
        app().toast(read.shownMessage());
        return;
    }
    const QVariantList& decks = read.data;
    if (decks.isEmpty())
        return;
    QPointer<LxDeckDetailSettingWidget> self(this);
    app().routerPush(this,
        new LxSelectDecksWidget(decks, decks.first().toMap().value("id").toLongLong(), m_deckMap,
            [self](const QVariantMap& target) {
                if (self)
                    self->moveTo(target);
            }));
}

void LxDeckDetailSettingWidget::moveTo(const QVariantMap& target)
{
    QPointer<LxDeckDetailSettingWidget> self(this);
    // The target's id is taken now, and the title shows only the last level of the target's name.
    const qint64 targetId = target.value("id").toLongLong();
    app().confirm(
        this,
        [self, targetId] {
            if (self)
                self->confirmMove(targetId);
        },
        QStringLiteral("移动后当前记忆库的所有卡牌将被移动到目标记忆库"),
        QStringLiteral("确定要将当前记忆库移动到：") + lastLevel(target.value("name").toString()));
}

void LxDeckDetailSettingWidget::confirmMove(qint64 targetId)
{
    const ResultOf<QString> result
        = DeckMaintenance::moveDeck(app().db(), m_deckMap.value("id").toLongLong(), targetId);
    // A move changes the deck's full name, so the record is read again before anything else uses
    // it.
    if (result.ok()) {
        reloadDeckRecord();
        app().toast(changeLangeString("移动成功，请在首页刷新查看～"));
    }
    // notify is false, so the opener is not called after a move; the toast asks for a manual
    // refresh instead.
    afterChange(result.with(true), false);
}

void LxDeckDetailSettingWidget::createSubDeck()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* parentLine = new QLabel;
    parentLine->setStyleSheet("color: " LOOK_TEXT_SECONDARY ";");
    QFont parentFont = parentLine->font();
    parentFont.setPixelSize(14);
    parentLine->setFont(parentFont);
    const QString parentText = changeLangeString("上级记忆库") + QStringLiteral("：") + m_deckMap.value("name").toString();
    // A parent line wider than 280 pixels is cut with an ellipsis at its end.
    parentLine->setText(QFontMetrics(parentFont).elidedText(parentText, Qt::ElideRight, 280));
    column->addWidget(parentLine);
    auto* box = new QFrame;
    box->setObjectName("subDeckBox");
    box->setFixedHeight(50);
    box->setStyleSheet("#subDeckBox { background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_TEXT
                       "; border-radius: 8px; }");
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 0, 12, 0);
    std::shared_ptr<QString> text;
    QLineEdit* field = entryField(QString(), changeLangeString("请输入名称"), text);
    boxRow->addWidget(field);
    column->addWidget(box);
    column->addStretch(1);
    QPointer<LxDeckDetailSettingWidget> self(this);
    App::ConfirmOptions options;
    options.defaultContent = true;
    app().confirm(
        this,
        [self, text] {
            if (self)
                self->confirmCreateSubDeck(*text);
        },
        content, changeLangeString("创建子记忆库"), options);
    field->setFocus();
}

void LxDeckDetailSettingWidget::confirmCreateSubDeck(const QString& name)
{
    // The parent's current full name is read again so that a rename made elsewhere is taken into
    // account.
    reloadDeckRecord();
    const ResultOf<QVariantMap> result = m_decksService.createDecks(name, m_deckMap.value("name").toString());
    if (result.ok()) {
        app().toast(QStringLiteral("创建成功"));
        // Success calls the opener but does not read this screen's state again; a failure shows
        // only a generic message.
        notifyOpener();
    } else {
        app().toast(QStringLiteral("创建失败"));
    }
}

void LxDeckDetailSettingWidget::reNameDecks(const QVariantMap& deck)
{
    std::shared_ptr<QString> text;
    // For a nested deck the field starts with only the last level of the name, not the full name.
    QLineEdit* field
        = entryField(lastLevel(deck.value("name").toString()), changeLangeString("请输入名称"), text);
    QPointer<LxDeckDetailSettingWidget> self(this);
    app().confirm(
        this,
        [self, text] {
            if (self)
                self->confirmRename(*text);
        },
        field, changeLangeString("重命名记忆库"));
    field->setFocus();
}

void LxDeckDetailSettingWidget::confirmRename(const QString& name)
{
    // The stored old full name is read before the rename, and again after a successful rename so
    // that m_deckMap carries the new name.
    reloadDeckRecord();
    const ResultOf<bool> result = m_decksService.renamedecks(m_deckMap.value("name").toString(), name);
    if (result.ok())
        reloadDeckRecord();
    afterChange(result);
}

void LxDeckDetailSettingWidget::deleteDeck(const QVariantMap& deck)
{
    // The stored record is used instead of the argument.
    Q_UNUSED(deck);
    reloadDeckRecord();
    const ResultOf<QVariantList> read = m_decksService.readAllTopDecks();
    if (!read.ok()) {
        app().toast(read.shownMessage());
        return;
    }
    const QVariantList& tops = read.data;
    // The deletion is refused when there is at most one top-level deck and this deck is itself
    // top-level (its name has no separator). With a single top deck "A", deleting "A" is refused,
    // while deleting a child of "A" is allowed.
    if (tops.size() <= 1 && !m_deckMap.value("name").toString().contains(DeckNameOrder::kSeparator)) {
        app().toast(QStringLiteral("请至少保留一个记忆库"));
        return;
    }
    QPointer<LxDeckDetailSettingWidget> self(this);
    App::ConfirmOptions options;
    options.confirmText = changeLangeString("确认删除");
    app().confirm(
        this,
        [self] {
            if (self)
                self->confirmDelete();
        },
        changeLangeString("删除记忆库将会导致该记忆库下所有卡片被删除"), changeLangeString("删除记忆库"), options);
}

void LxDeckDetailSettingWidget::confirmDelete()
{
    // The deck as stored now: renamed or moved since the screen opened, or already gone.
    const auto read = DeckMaintenance::readDeckRecord(app().db(), m_deckMap.value("id").toLongLong());
    if (!read.ok()) {
        app().toast(read.shownMessage());
        return;
    }
    const std::optional<QVariantMap>& record = read.data;
    if (!record) {
        app().toast(changeLangeString(DeckMaintenance::kDeckMissing));
        return;
    }
    // The deck is deleted by the name it has now, not by the name it had when the screen opened.
    m_deckMap = *record;
    const ResultOf<bool> result = m_decksService.deletedecks(m_deckMap.value("name").toString());
    if (!result.ok()) {
        afterChange(result);
        return;
    }
    // The opener is called before any page is closed. Without a navigator, or with a single page,
    // this screen stays open.
    notifyOpener();
    // Back to the tab shell: every page above the first one closes.
    if (Navigator* navigator = Navigator::of(this); navigator && navigator->count() > 1)
        navigator->pop(navigator->widget(1));
}
