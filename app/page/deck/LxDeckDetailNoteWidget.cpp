/*
 * Builds the deck page's remarks tab: a count line over a scrolling column with one cell per
 * remark of the deck's ids. loadData reads the remarks, sets the count, then empties and refills
 * the column; the constructor runs it once, and a caller can run it again after setDeckModel. Each
 * cell reads its note's sort field when it is made, and a left-button release inside it opens the
 * remarked card for review.
 */
#include "page/deck/LxDeckDetailNoteWidget.h"

#include "App.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/DeckCardBatch.h"
#include "service/cards/CardActions.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckPageData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

LxDeckDetailNoteWidget::LxDeckDetailNoteWidget(const DecksModel& deckModel, QWidget* parent)
    : QWidget(parent)
    , m_deckModel(deckModel)
    , m_count(CardListChrome::countLabel(QStringLiteral("notesCount")))
    , m_rows(nullptr)
{
    setObjectName("notesTab");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    auto* content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    column->addWidget(m_count);
    column->addWidget(CardListChrome::listScroll(content, "notesContent"), 1);
    loadData();
}

QString LxDeckDetailNoteWidget::countText() const
{
    // On a failed read the count shows an error, even if older remarks are still listed.
    if (m_readFailed)
        return changeLangeString("数据出错");
    // With three remarks the count reads the first phrase, then 3, then the second phrase, with no
    // spaces between them.
    return changeLangeString("共有") + QString::number(m_remarks.size()) + changeLangeString("条笔记");
}

void LxDeckDetailNoteWidget::loadData()
{
    if (app().hasDb()) {
        // A failed read is said; the remarks shown stay.
        const auto read = DeckPageData::readRemarks(app().db(), DeckPageData::idsOf(m_deckModel.subIdsStr));
        m_readFailed = !read.ok();
        if (read.ok())
            m_remarks = read.data;
        else
            app().toast(read.shownMessage());
    }
    m_count->setText(countText());
    // Every item is taken, including the stretch from the previous load; without this, each load
    // would stack new cells and stretches under the old ones.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // A stretch item has no widget, so this deletes a null pointer, which does nothing.
        delete item->widget();
        delete item;
    }
    for (const QVariantMap& remark : std::as_const(m_remarks))
        m_rows->addWidget(new LxDeckDetailNoteCellWidget(remark));
    // The empty line appears only when the read succeeded and found no remarks; a failure is
    // reported by the count instead.
    if (m_remarks.isEmpty() && !m_readFailed)
        m_rows->addWidget(CardListChrome::emptyLine(
            changeLangeString("还没有笔记，学习时给卡片写的笔记会出现在这里"), QStringLiteral("notesEmpty")));
    // The stretch keeps a short list at the top of the scroll area.
    m_rows->addStretch(1);
}

LxDeckDetailNoteCellWidget::LxDeckDetailNoteCellWidget(const QVariantMap& remarkMap, QWidget* parent)
    : QWidget(parent)
    , m_remark(remarkMap)
    , m_sortField(new QLabel)
{
    // An id of 42 gives the name "remark_42".
    setObjectName(QStringLiteral("remark_%1").arg(remarkMap.value("id").toLongLong()));
    // Without this, the style sheet's background and rounded corners are not painted on a plain
    // QWidget subclass.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("LxDeckDetailNoteCellWidget { background: " LOOK_SURFACE "; border-radius: 12px; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(AppIcons::icon("notes").pixmap(18, 18));
    head->addWidget(icon);
    auto* text = new QLabel(remarkMap.value("marks").toString());
    text->setObjectName("remarkText");
    text->setWordWrap(true);
    // Plain text keeps markup in a remark from being rendered as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet("font-size: 15px; font-weight: 600; color: " LOOK_TEXT ";");
    head->addWidget(text, 1);
    column->addLayout(head);
    auto* date = new QLabel(TimeUtil::format(QStringLiteral("yyyy-MM-dd HH:mm:ss"), remarkMap.value("mod").toLongLong()));
    date->setObjectName("remarkDate");
    date->setStyleSheet("font-size: 12px; color: " LOOK_TEXT_HINT ";");
    column->addWidget(date);
    m_sortField->setObjectName("remarkSortField");
    m_sortField->setTextFormat(Qt::PlainText);
    m_sortField->setWordWrap(true);
    m_sortField->setStyleSheet("font-size: 13px; color: " LOOK_TEXT "; border: 1px solid " LOOK_DIVIDER
                               "; border-radius: 6px; padding: 6px;");
    // The sort field stays blank when there is no database, the read fails, or the note is not
    // found.
    if (app().hasDb())
        if (const auto note = CardActions(app().db()).readNote(remarkMap.value("nid").toLongLong()).data)
            m_sortField->setText(note->value("sfld").toString());
    column->addWidget(m_sortField);
}

QString LxDeckDetailNoteCellWidget::sortFieldText() const { return m_sortField->text(); }

void LxDeckDetailNoteCellWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A release outside the cell does not count as a tap, so dragging off the cell cancels it.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !app().hasDb())
        return;
    // The review gets a one-card list that starts at index 0; if the card is not found, nothing
    // opens.
    if (const auto card = CardActions(app().db()).readCard(m_remark.value("cid").toLongLong()).data)
        DeckCardBatch::openReview(this, { *card }, 0, {});
}
