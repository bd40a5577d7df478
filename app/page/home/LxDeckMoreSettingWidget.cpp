/*
 * A deck's advanced options screen lays out its rows from the static rowDefs table. The rows fall
 * into three sections: new cards, reviews and lapses. A leech switch row is inserted right after
 * the minimum interval row. refreshData reads the deck's options group by "conf", and redraw fills
 * each row with DeckOptionsEditor::shownText and sets the switch. A row click opens an entry
 * dialog whose confirmed text is stored through setMember, and then the group is read again. A
 * CollectionFollower calls refreshData whenever options change elsewhere.
 */
#include "page/home/LxDeckMoreSettingWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/CollectionFollower.h"
#include "component/LookColours.h"
#include "component/SwitchButton.h"
#include "page/home/DeckSettingRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

// section indexes both sectionRows and headers in the constructor, so it must be 0, 1 or 2.
// hintTranslated chooses between passing the hint through changeLangeString and using it as raw
// UTF-8.
struct LxDeckMoreSettingWidget::RowDef
{
    Member member;
    const char* label;
    const char* description;
    const char* dialogTitle;
    const char* hint;
    bool hintTranslated;
    int section; // 0 new cards, 1 reviews, 2 lapses
};

const QList<LxDeckMoreSettingWidget::RowDef>& LxDeckMoreSettingWidget::rowDefs()
{
    // The table's order within each section is the order its rows appear on screen. There are four
    // new-card rows, three review rows and four lapse rows.
    static const QList<RowDef> defs = {
        { Member::LearningSteps, "间隔步伐（分钟）", "一直点一般，成为复习卡要经过的步伐", "设置间隔步伐",
            "请输入数字并以空格进行间隔", false, 0 },
        { Member::GraduatingInterval, "毕业间隔（天）", "一直点一般，自动成为复习卡后下次出现的时间", "设置毕业间隔",
            "设置毕业间隔", true, 0 },
        { Member::EasyInterval, "简单间隔（天）", "新卡点简单后，自动成为复习卡的下次出现时间", "设置简单间隔",
            "请输入间隔天数", false, 0 },
        { Member::StartingEase, "初始难度（%）", "新卡毕业后，复习时间的增加系数", "设置初始难度", "请输入初始难度",
            false, 0 },
        { Member::MaximumInterval, "最大复习间隔（天）", "复习卡最大的出现间隔时间", "设置最大复习间隔",
            "请输入间隔天数", false, 1 },
        { Member::EasyBonus, "简单奖励（%）", "回答简单下次复习时间间隔增加比例", "设置简单奖励", "请输入简单奖励",
            true, 1 },
        { Member::IntervalFactor, "时间间隔因子（%）", "在默认算法基础上再加大或缩小复习出现时间",
            "设置时间间隔因子(%)", "请输入间隔因子", false, 1 },
        { Member::RelearningStep, "忘记步伐（分钟）", "复习卡点击忘记后当天再出现时间", "设置忘记步伐", "请忘记步伐",
            false, 2 },
        { Member::LapseMultiplier, "新间隔（%）", "复习卡点忘记后将原来复习时间按比例减小", "设置新间隔（%）", "新间隔",
            false, 2 },
        { Member::MinimumInterval, "最小间隔（天）", "复习卡点忘记后最短复习时间", "设置最小间隔", "最小间隔时间", true,
            2 },
        { Member::LeechThreshold, "暂停阀值", "因选择困难暂停卡片的阀值", "设置暂停阀值", "暂停卡片的阀值", true, 2 },
    };
    return defs;
}

LxDeckMoreSettingWidget::LxDeckMoreSettingWidget(QVariantMap deckMap, QWidget* parent)
    : QWidget(parent)
    , m_deckMap(std::move(deckMap))
{
    setObjectName("LxDeckMoreSettingWidget");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(LOOK_SHEET));
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const DeckSettingRow::TitleBar titleBar
        = DeckSettingRow::titleBar(this, "moreSettingBack", changeLangeString("高级设置"));
    DeckSettingRow::showDeckName(titleBar.deckName, m_deckMap.value("name").toString());
    column->addWidget(titleBar.bar);

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 4, 16, 24);
    bodyColumn->setSpacing(8);
    m_notice = new QLabel(changeLangeString(DeckOptionsEditor::kMissingGroup));
    m_notice->setObjectName("missingGroupNotice");
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet("color: " LOOK_DANGER "; font-size: 14px; padding: 8px 4px;");
    m_notice->hide();
    bodyColumn->addWidget(m_notice);

    // The lapse header's padding spaces are trimmed after translation.
    const char* headers[] = { "新卡", "复习卡", " 忘记 " };
    QList<QWidget*> sectionRows[3];
    for (const RowDef& def : rowDefs()) {
        auto* row = new DeckSettingRow(changeLangeString(def.label), changeLangeString(def.description));
        row->setObjectName(QStringLiteral("row_%1").arg(int(def.member)));
        connect(row, &QPushButton::clicked, this, [this, member = def.member] { editRow(member); });
        // Rows are keyed by the member's int value. The switch row is not in m_rows, so redraw
        // never sets a value on it.
        m_rows.insert(int(def.member), row);
        sectionRows[def.section].append(row);
        // The minimum interval row comes before the leech threshold row in the table, so the
        // switch row ends up between them.
        if (def.member == Member::MinimumInterval) {
            // The switch row sits between the minimum interval and the threshold.
            auto* leech = new DeckSettingRow(changeLangeString("困难暂停"), changeLangeString("多次学习困难的卡片自动暂停学习"));
            leech->setObjectName("row_leechAction");
            m_leechSwitch = new SwitchButton;
            m_leechSwitch->setObjectName("leechSwitch");
            leech->setTrailing(m_leechSwitch);
            connect(m_leechSwitch, &QCheckBox::toggled, this, &LxDeckMoreSettingWidget::setLeechSuspends);
            // A click on the row clicks the switch, which toggles it and stores the value through
            // the same toggled connection.
            connect(leech, &QPushButton::clicked, m_leechSwitch, &QCheckBox::click);
            sectionRows[2].append(leech);
        }
    }
    for (int s = 0; s < 3; ++s) {
        auto* header = new QLabel(changeLangeString(headers[s]).trimmed());
        header->setStyleSheet("color: " LOOK_TEXT_SECONDARY
                              "; font-size: 13px; font-weight: 600; padding: 10px 4px 2px 4px;");
        bodyColumn->addWidget(header);
        bodyColumn->addWidget(DeckSettingRow::panel(sectionRows[s]));
    }
    bodyColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    AppLook::centreReadable(scroll);
    body->setAutoFillBackground(true);
    body->setPalette(palette);
    column->addWidget(scroll, 1);

    // The follower must exist before the first refreshData, which calls settled() on it without a
    // null check.
    m_changes = new CollectionFollower(
        this, [this](const ChangeSet&) { refreshData(); }, [](const ChangeSet& changes) { return changes.options; });
    refreshData();
}

void LxDeckMoreSettingWidget::refreshData()
{
    m_changes->settled();
    const ResultOf<DeckOptionsEditor::Shown> shown = DeckOptionsEditor::readShown(app().db(), m_deckMap.value("conf"));
    if (!shown.ok()) {
        // The values shown last stay; the rows are not offered as if the group were missing.
        app().toast(shown.shownMessage());
        return;
    }
    m_group = shown.data.group;
    redraw();
}

void LxDeckMoreSettingWidget::redraw()
{
    m_notice->setVisible(!m_group);
    // A missing group is read as an empty object, so the rows and the switch show whatever the
    // editor derives from no members.
    const OJson group = m_group.value_or(OJson::object());
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        it.value()->setValue(DeckOptionsEditor::shownText(group, Member(it.key())));
    // Without the blocker, setChecked would emit toggled, which would store the value just read
    // and start another refresh.
    const QSignalBlocker blocker(m_leechSwitch);
    m_leechSwitch->setChecked(DeckOptionsEditor::leechSuspends(group));
}

QString LxDeckMoreSettingWidget::shownValue(Member member) const
{
    // Returns the text the row shows now, or empty text for a member that has no row.
    return m_rows.value(int(member)) ? m_rows.value(int(member))->value() : QString();
}

void LxDeckMoreSettingWidget::saveEntry(Member member, const QString& text)
{
    const ResultOf<bool> result
        = DeckOptionsEditor::setMember(app().db(), m_deckMap.value("conf"), member, text);
    if (!result.ok())
        app().toast(result.shownMessage());
    // The group is read again even after a failure, so the row returns to the stored value instead
    // of the rejected text.
    refreshData();
}

void LxDeckMoreSettingWidget::setLeechSuspends(bool on)
{
    const ResultOf<bool> result
        = DeckOptionsEditor::setLeechSuspends(app().db(), m_deckMap.value("conf"), on);
    if (!result.ok())
        app().toast(result.shownMessage());
    // After a failed store, the refresh sets the switch back to the stored state without emitting
    // toggled.
    refreshData();
}

void LxDeckMoreSettingWidget::editRow(Member member)
{
    const RowDef* def = nullptr;
    // If no table entry matches the member, no dialog opens.
    for (const RowDef& s : rowDefs())
        if (s.member == member)
            def = &s;
    if (!def)
        return;
    // The dialog starts from the displayed text, so confirming without an edit stores the shown
    // value again.
    auto* field = new QLineEdit(shownValue(member));
    field->setObjectName("entryField");
    field->setPlaceholderText(def->hintTranslated ? changeLangeString(def->hint) : QString::fromUtf8(def->hint));
    // This is only a hint to the input method and does not restrict the typed text.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setFrame(false);
    field->setMinimumWidth(240);
    field->setStyleSheet("background: transparent; font-size: 16px; color: " LOOK_TEXT ";");
    QPointer<LxDeckMoreSettingWidget> self(this);
    // The dialog closes before its action runs: keep the text apart from the field.
    auto text = std::make_shared<QString>(field->text());
    // The connection belongs to the field, so it ends when the dialog's field is deleted, while
    // the shared text stays with the action.
    connect(field, &QLineEdit::textChanged, field, [text](const QString& t) { *text = t; });
    app().confirm(
        this,
        [self, text, member] {
            if (self)
                self->saveEntry(member, *text);
        },
        field, changeLangeString(def->dialogTitle));
    field->setFocus();
}
