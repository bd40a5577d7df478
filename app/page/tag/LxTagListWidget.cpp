/*
 * Lists the collection's tags as chips that can be picked, searched, added or deleted. m_allTags
 * holds the tags read from the database in a kept order. searchTags derives m_tagsList from
 * m_allTags and the field's text, and redraw rebuilds every chip from m_tagsList. redraw fills
 * m_chips, m_chipButtons and m_deleteButtons at the same indexes as m_tagsList, which chip() and
 * deleteButton() depend on. Picking a chip or adding the typed text goes through creatTags, which
 * acts once, closes the sheet and passes the tag to the select callback. In delete mode, the
 * corner marks ask for confirmation, delete the tag in the database and drop it from both lists.
 */
#include "page/tag/LxTagListWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CollectionFollower.h"
#include "component/FlowLayout.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "service/collection/DbService.h"
#include "service/notes/TagCatalog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define TAG_LIST_HOVER_FILL "#D13C41"
#define TAG_LIST_PRESSED_FILL "#B93237"

namespace {

// It is applied through setMaxLength, so the field takes no longer text.
constexpr int kMaxTagLength = 50;
// This is the side of a chip's round delete mark; half of it is the offset between the chip's
// edges and its holder's.
constexpr int kMarkSize = 18;

const char* const kButtonStyle
    = "QPushButton { background: " LOOK_SURFACE "; color: " LOOK_TEXT "; border: 1px solid " LOOK_TEXT
      "; border-radius: 8px;"
      " padding: 0 14px; font-size: 14px; }"
      "QPushButton:hover { background: " LOOK_TILE_HOVER "; } QPushButton:pressed { background: "
      LOOK_PAGE_HOVER "; }"
      "QPushButton:checked { background: " LOOK_GREEN "; font-weight: 600; }"
      "QPushButton:checked:hover { background: " LOOK_GREEN_HOVER
      "; } QPushButton:checked:pressed { background: " LOOK_GREEN_PRESSED "; }";

} // namespace

LxTagListWidget::LxTagListWidget(
    std::function<void(const QString& tag)> selectTagCallBack, std::function<void()> deleteTagCallBack, QWidget* parent)
    : QWidget(parent)
    , m_selectTagCallBack(std::move(selectTagCallBack))
    , m_deleteTagCallBack(std::move(deleteTagCallBack))
{
    setObjectName("LxTagListWidget");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 8);
    layout->setSpacing(12);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_input = new QLineEdit;
    m_input->setObjectName("tagInput");
    m_input->setPlaceholderText(changeLangeString("搜索/添加"));
    m_input->setMaxLength(kMaxTagLength);
    m_input->addAction(AppIcons::icon("search", QColor(LOOK_TEXT_HINT)), QLineEdit::LeadingPosition);
    m_input->setFixedHeight(36);
    m_input->setStyleSheet("QLineEdit { background: " LOOK_SURFACE "; border: 1px solid " LOOK_LINE_DARK
                           "; border-radius: 8px;"
                           " padding: 0 8px 0 2px; font-size: 14px; color: " LOOK_TEXT "; }"
                           "QLineEdit:focus { border: 1px solid " LOOK_TEXT_HINT "; }");
    // The chips follow the field as the user types.
    connect(m_input, &QLineEdit::textChanged, this, &LxTagListWidget::searchTags);
    // Enter only runs the search again with the current text; adding a tag takes the add button.
    connect(m_input, &QLineEdit::returnPressed, this, [this] { searchTags(m_input->text()); });
    row->addWidget(m_input, 1);
    m_manage = new QPushButton(changeLangeString("管理"));
    m_manage->setObjectName("tagManage");
    // Each redraw sets its checked state from m_deleteMode, so the button stays in step with the
    // mode after its own click toggles it.
    m_manage->setCheckable(true);
    m_add = new QPushButton(changeLangeString("添加"));
    m_add->setObjectName("tagAdd");
    for (QPushButton* button : { m_manage, m_add }) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(36);
        button->setStyleSheet(kButtonStyle);
        row->addWidget(button);
    }
    connect(m_manage, &QPushButton::clicked, this, &LxTagListWidget::toggleDeleteMode);
    connect(m_add, &QPushButton::clicked, this, &LxTagListWidget::addTypedTag);
    layout->addLayout(row);

    // The first page holds the scrolling chips and the second the empty or error label; redraw
    // picks which one shows.
    m_stack = new QStackedLayout;
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The flow layout wraps chips to the width, so there is never horizontal scrolling.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet("QScrollArea { background: transparent; }");
    m_chipsArea = new QWidget;
    m_chipsArea->setObjectName("tagChips");
    m_chipsArea->setStyleSheet("QWidget#tagChips { background: transparent; }");
    m_flow = new FlowLayout(m_chipsArea, 8);
    m_flow->setContentsMargins(0, 0, 0, 8);
    m_scroll->setWidget(m_chipsArea);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_chipsArea->setAutoFillBackground(false);
    m_stack->addWidget(m_scroll);
    m_empty = new QLabel(QStringLiteral("暂无标签"));
    m_empty->setObjectName("tagEmpty");
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet("font-size: 15px; color: " LOOK_TEXT_HINT ";");
    m_stack->addWidget(m_empty);
    layout->addLayout(m_stack, 1);

    // Only card changes lead to a reload.
    m_changes = new CollectionFollower(this, [this](const ChangeSet&) { reloadTags(); },
        [](const ChangeSet& changes) { return changes.cards; });
    initTagsList();
    m_input->setFocus();
}

void LxTagListWidget::initTagsList()
{
    if (app().hasDb()) {
        const ResultOf<QStringList> values = TagCatalog::readTagsValues(app().db());
        // redraw reads this flag to show the error text instead of the no-tags text. Without a
        // database, nothing is read and m_allTags stays as it is.
        m_readFailed = !values.ok();
        if (values.ok()) {
            app().i(QStringLiteral("tag list: %1 notes with tags").arg(values.data.size()));
            TagCatalog::appendNew(m_allTags, values.data);
        } else {
            app().toast(values.shownMessage());
        }
    }
    // This also draws the chips for the first time.
    searchTags(m_input->text());
}

void LxTagListWidget::reloadTags()
{
    if (!app().hasDb())
        return;
    // A failed read is said; the shown tags stay.
    const ResultOf<QStringList> values = TagCatalog::readTagsValues(app().db());
    if (!values.ok()) {
        app().toast(values.shownMessage());
        return;
    }
    // A good read clears any earlier error mark.
    m_readFailed = false;
    QStringList present;
    TagCatalog::appendNew(present, values.data);
    const QSet<QString> held(present.cbegin(), present.cend());
    QStringList kept;
    // Tags that are still present keep their old places and vanished ones drop out; appendNew then
    // adds from present after them. For example, m_allTags [a,b,c] and present [c,d,a] give kept
    // [a,c] before that step.
    for (const QString& tag : std::as_const(m_allTags)) {
        if (held.contains(tag))
            kept.append(tag);
    }
    TagCatalog::appendNew(kept, present);
    m_allTags = kept;
    searchTags(m_input->text());
}

void LxTagListWidget::searchTags(const QString& text)
{
    // Every search starts from all tags: deleting a character widens the list again.
    m_tagsList = text.isEmpty() ? m_allTags : TagCatalog::narrowed(m_allTags, text);
    redraw();
}

void LxTagListWidget::creatTags(const QString& tag)
{
    // Only the first pick counts: later chip taps or add presses do nothing, and nothing here
    // clears the flag.
    if (m_chosen)
        return;
    m_chosen = true;
    // The sheet closes first: the opener may open other sheets.
    auto onTag = m_selectTagCallBack;
    if (auto* route = OverlayRoute::of(this))
        route->close();
    if (onTag)
        onTag(tag);
}

void LxTagListWidget::addTypedTag()
{
    const QString tag = m_input->text();
    // Only an empty field is refused; any other text is passed on exactly as typed.
    if (tag.isEmpty()) {
        app().toast(changeLangeString("请输入标签"));
        return;
    }
    creatTags(tag);
}

void LxTagListWidget::toggleDeleteMode()
{
    m_deleteMode = !m_deleteMode;
    redraw();
}

void LxTagListWidget::deleteTag(const QString& tag)
{
    // The confirm callback runs later, when the widget may be gone, and the QPointer stops it in
    // that case.
    QPointer<LxTagListWidget> self(this);
    app().confirm(
        this,
        [self, tag] {
            if (!self || !app().hasDb())
                return;
            const ResultOf<int> result = TagCatalog::deleteTag(app().db(), tag);
            if (!result.ok()) {
                app().e(QStringLiteral("tag list: deleting a tag: %1").arg(result.message));
                app().toast(result.shownMessage());
                return;
            }
            app().toast(QStringLiteral("删除成功～"));
            // The local lists are updated directly, without waiting for a reload.
            self->removeTag(tag);
            self->m_changes->settled();
            if (self->m_deleteTagCallBack)
                self->m_deleteTagCallBack();
        },
        QStringLiteral("删除此标签，所有包含此标签的卡片均不再包含此标签"), QStringLiteral("确定要删除此标签吗？"));
}

void LxTagListWidget::removeTag(const QString& tag)
{
    // The tag is removed from both lists, so its chip goes without running the search again.
    m_allTags.removeAll(tag);
    m_tagsList.removeAll(tag);
    redraw();
}

QPushButton* LxTagListWidget::chip(const QString& tag) const
{
    // The index lookup works because redraw keeps the buttons aligned with m_tagsList. A tag that
    // isn't shown gives nullptr, and a repeated tag gives its first chip.
    const int index = int(m_tagsList.indexOf(tag));
    return index >= 0 && index < m_chipButtons.size() ? m_chipButtons[index] : nullptr;
}

QToolButton* LxTagListWidget::deleteButton(const QString& tag) const
{
    const int index = int(m_tagsList.indexOf(tag));
    return index >= 0 && index < m_deleteButtons.size() ? m_deleteButtons[index] : nullptr;
}

QStringList LxTagListWidget::chipTexts() const
{
    QStringList texts;
    for (const QPushButton* button : m_chipButtons)
        texts.append(button->text());
    return texts;
}

void LxTagListWidget::redraw()
{
    m_manage->setChecked(m_deleteMode);
    // Old holders leave the flow at once, but the event loop deletes them later.
    for (QWidget* chip : std::as_const(m_chips)) {
        m_flow->removeWidget(chip);
        chip->deleteLater();
    }
    m_chips.clear();
    m_chipButtons.clear();
    m_deleteButtons.clear();
    const QColor markColour(LOOK_DANGER);
    for (const QString& tag : std::as_const(m_tagsList)) {
        // The chip sits below and left of its corner mark, which overlaps the chip's corner.
        auto* holder = new QWidget(m_chipsArea);
        auto* button = new QPushButton(tag, holder);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(32);
        button->setMinimumWidth(40);
        button->setMaximumWidth(320);
        button->setStyleSheet("QPushButton { background: " LOOK_SURFACE "; color: " LOOK_TEXT
                              "; border: 1px solid " LOOK_PAGE_HOVER ";"
                              " border-radius: 16px; padding: 0 14px; font-size: 14px; }"
                              "QPushButton:hover { background: " LOOK_TILE_HOVER
                              "; } QPushButton:pressed { background: " LOOK_PAGE_HOVER "; }");
        // The width comes from the text's size hint, clamped: a hint of 360 gives 320, and a hint
        // of 25 gives 40.
        const QSize chipSize(std::clamp(button->sizeHint().width(), 40, 320), 32);
        button->setFixedWidth(chipSize.width());
        // For a chip 100 wide, corner is 9: the button sits at (0,9), the holder is 109×41, and
        // the mark goes to (91,0), so its 18×18 square straddles the chip's top right corner.
        const int corner = kMarkSize / 2;
        button->move(0, corner);
        holder->setFixedSize(chipSize.width() + corner, chipSize.height() + corner);
        auto* mark = new QToolButton(holder);
        mark->setIcon(AppIcons::icon("x", Qt::white));
        mark->setIconSize(QSize(12, 12));
        mark->setFixedSize(kMarkSize, kMarkSize);
        mark->setCursor(Qt::PointingHandCursor);
        mark->setToolTip(changeLangeString("删除"));
        // A radius of kMarkSize / 2 on a square of kMarkSize makes the mark round.
        mark->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }"
                                           "QToolButton:hover { background: " TAG_LIST_HOVER_FILL
                                           "; } QToolButton:pressed { background: "
                                           TAG_LIST_PRESSED_FILL "; }")
                                .arg(markColour.name())
                                .arg(kMarkSize / 2));
        mark->move(chipSize.width() + corner - kMarkSize, 0);
        // The mark is shown only in delete mode; toggling the mode rebuilds every chip.
        mark->setVisible(m_deleteMode);
        // Raising it above the button lets the part of the mark that overlaps the chip take the
        // click.
        mark->raise();
        // The tag is captured by value, so each chip acts on its own text.
        connect(button, &QPushButton::clicked, this, [this, tag] { creatTags(tag); });
        connect(mark, &QToolButton::clicked, this, [this, tag] { deleteTag(tag); });
        m_flow->addWidget(holder);
        // The holder is created under a chips area that may already be visible, and such a child
        // stays hidden until it is shown.
        holder->show();
        m_chips.append(holder);
        m_chipButtons.append(button);
        m_deleteButtons.append(mark);
    }
    // A search that matches nothing also shows the no-tags text, unless the last read failed.
    m_empty->setText(m_readFailed ? changeLangeString("数据出错") : QStringLiteral("暂无标签"));
    m_stack->setCurrentWidget(m_tagsList.isEmpty() ? static_cast<QWidget*>(m_empty) : m_scroll);
}
