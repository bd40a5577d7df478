/*
 * Builds the deck summary panel once in the constructor and fills it from two entry points:
 * `showDeck` with a loaded DecksModel, or `showUnknownFigures` while the figures are not known.
 * Both first call `showHead` for the cover, the colour dot, the name and the mode text. They then
 * set the totals, the progress bar, today's three figures and the start button. Taps on the name,
 * the mode button and the start button are passed on as signals with no arguments.
 */
#include "page/deck/DeckSummaryCard.h"

#include "common/Translations.h"
#include "component/DeckCover.h"
#include "component/LookColours.h"
#include "service/decks/DecksModel.h"
#include "service/home/DeckSetStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DeckSummaryCard::DeckSummaryCard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("deckSummary");
    // A plain QWidget paints its style sheet background and rounded corners only with
    // WA_StyledBackground set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#deckSummary { background: " LOOK_SURFACE "; border-radius: 12px; }");
    auto* summary = new QVBoxLayout(this);
    summary->setContentsMargins(16, 16, 16, 16);
    summary->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    m_cover = new QLabel;
    m_cover->setObjectName("deckCover");
    // The label is fixed at the same kCoverSize that showHead asks DeckCover for, so the picture
    // fills it exactly.
    m_cover->setFixedSize(kCoverSize, kCoverSize);
    head->addWidget(m_cover, 0, Qt::AlignTop);
    auto* info = new QVBoxLayout;
    info->setSpacing(6);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    m_dot = new QLabel;
    m_dot->setObjectName("labelDot");
    m_dot->setFixedSize(12, 12);
    nameRow->addWidget(m_dot);
    m_name = new QPushButton;
    m_name->setObjectName("deckName");
    m_name->setCursor(Qt::PointingHandCursor);
    m_name->setStyleSheet("QPushButton { border: none; background: transparent; font-size: 18px; font-weight: 700;"
                          " color: " LOOK_TEXT "; text-align: left; padding: 0; }"
                          "QPushButton:hover { color: " LOOK_BLACK "; }");
    connect(m_name, &QPushButton::clicked, this, &DeckSummaryCard::nameTapped);
    nameRow->addWidget(m_name, 1);
    m_mode = new QPushButton;
    m_mode->setObjectName("studyMode");
    m_mode->setCursor(Qt::PointingHandCursor);
    m_mode->setStyleSheet("QPushButton { border: 1px solid " LOOK_TEXT "; border-radius: 11px; background: "
                          LOOK_SURFACE ";"
                          " font-size: 12px; padding: 2px 10px; color: " LOOK_TEXT "; }"
                          "QPushButton:hover { background: " LOOK_PAGE
                          "; } QPushButton:pressed { background: " LOOK_PAGE_HOVER "; }");
    connect(m_mode, &QPushButton::clicked, this, &DeckSummaryCard::modeTapped);
    nameRow->addWidget(m_mode);
    info->addLayout(nameRow);
    m_totals = new QLabel;
    m_totals->setObjectName("deckTotals");
    m_totals->setStyleSheet("font-size: 13px; color: " LOOK_TEXT_SECONDARY ";");
    info->addWidget(m_totals);
    m_bar = new QProgressBar;
    m_bar->setObjectName("deckProgress");
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    // The range of 0 to 1000 gives the bar steps of a tenth of a percent; showDeck scales the
    // learned share to it.
    m_bar->setRange(0, 1000);
    m_bar->setStyleSheet("QProgressBar { background: " LOOK_TRACK "; border: none; border-radius: 3px; }"
                         "QProgressBar::chunk { background: " LOOK_GREEN "; border-radius: 3px; }");
    info->addWidget(m_bar);
    m_progress = new QLabel;
    m_progress->setObjectName("deckProgressText");
    m_progress->setStyleSheet("font-size: 12px; color: " LOOK_TEXT_HINT ";");
    info->addWidget(m_progress);
    info->addStretch(1);
    head->addLayout(info, 1);
    summary->addLayout(head);

    auto* today = new QHBoxLayout;
    // The arrays share an index. Each figure starts as "--" and is appended to m_todayNumbers in
    // this order, which showDeck relies on: new cards, then reviews, then minutes.
    const char* labels[] = { "今日新卡", "今日待复习", "今日已学分钟" };
    const char* names[] = { "todayNew", "todayReview", "todayMinutes" };
    for (int i = 0; i < 3; ++i) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        auto* number = new QLabel(QStringLiteral("--"));
        number->setObjectName(names[i]);
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet("font-size: 22px; font-weight: 700; color: " LOOK_TEXT ";");
        auto* label = new QLabel(changeLangeString(labels[i]));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("font-size: 12px; color: " LOOK_TEXT_HINT ";");
        box->addWidget(number);
        box->addWidget(label);
        today->addLayout(box, 1);
        m_todayNumbers.append(number);
    }
    summary->addLayout(today);
    m_start = new QPushButton;
    m_start->setObjectName("startStudy");
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setMinimumHeight(46);
    // The disabled look is what shows while the figures are unknown, since showUnknownFigures
    // disables the button.
    m_start->setStyleSheet(
        "QPushButton { background: " LOOK_GREEN "; color: " LOOK_TEXT "; border: 1px solid " LOOK_TEXT ";"
        " border-radius: 23px; font-size: 17px; font-weight: 600; }"
        "QPushButton:hover { background: " LOOK_GREEN_HOVER
        "; } QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }"
        "QPushButton:disabled { background: " LOOK_DIVIDER "; border-color: " LOOK_INK_UNSELECTED "; }");
    connect(m_start, &QPushButton::clicked, this, &DeckSummaryCard::startTapped);
    summary->addWidget(m_start);
}

void DeckSummaryCard::showHead(const DeckSetEntry& entry, const QString& shownName, bool practiceMode)
{
    // Uploaded pictures show as a grey box here; the home list loads them.
    m_cover->setPixmap(DeckCover::picture(entry.cover, kCoverSize));
    // The dot is hidden when the entry has no label colour, and its style is set only when it
    // shows.
    m_dot->setVisible(DeckSetStore::isLabel(entry.colorIndex));
    if (DeckSetStore::isLabel(entry.colorIndex))
        m_dot->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 3px;")
                                 .arg(DeckSetStore::fillColor(entry.colorIndex), DeckSetStore::borderColor(entry.colorIndex)));

    m_name->setText(shownName);
    m_mode->setText(changeLangeString(practiceMode ? "学练模式" : "普通模式"));
}

void DeckSummaryCard::showDeck(const DecksModel& model, const DeckSetEntry& entry, const QString& shownName,
    int studyMinutes, bool practiceMode)
{
    showHead(entry, shownName, practiceMode);
    m_totals->setText(QStringLiteral("%1 %2    %3 %4    %5 %6")
                          .arg(changeLangeString("学习中"))
                          .arg(model.totalLearning)
                          .arg(changeLangeString("已掌握"))
                          .arg(model.totalGrasp)
                          .arg(changeLangeString("未学习"))
                          .arg(model.totalNwCount));
    // The share is taken per mille: 37 learned of 120 gives 1000*37/120 = 308. A deck with no
    // cards shows an empty bar instead of dividing by zero.
    m_bar->setValue(model.totalCount > 0 ? int(1000 * model.totalLearned / model.totalCount) : 0);
    m_progress->setText(QStringLiteral("%1 %2/%3 ").arg(changeLangeString("学习进度")).arg(model.totalLearned).arg(model.totalCount));
    m_todayNumbers[0]->setText(QString::number(model.todayNwCount));
    m_todayNumbers[1]->setText(QString::number(model.todayRevCout));
    m_todayNumbers[2]->setText(QString::number(studyMinutes));
    // A deck with nothing due offers more study instead of starting. Either way the button is
    // enabled again after showUnknownFigures disabled it.
    m_start->setText(model.nothingDue() ? changeLangeString("增加学习量") : changeLangeString("开始学习"));
    m_start->setEnabled(true);
}

void DeckSummaryCard::showUnknownFigures(
    const DeckSetEntry& entry, const QString& shownName, bool practiceMode)
{
    showHead(entry, shownName, practiceMode);
    const QString unknown = QStringLiteral("--");
    m_totals->setText(QStringLiteral("%1 %2    %3 %4    %5 %6")
                          .arg(changeLangeString("学习中"), unknown, changeLangeString("已掌握"), unknown,
                              changeLangeString("未学习"), unknown));
    m_bar->setValue(0);
    // %2 appears twice, so both sides of the fraction show "--".
    m_progress->setText(QStringLiteral("%1 %2/%2 ").arg(changeLangeString("学习进度"), unknown));
    for (QLabel* number : m_todayNumbers)
        number->setText(unknown);
    m_start->setText(changeLangeString("开始学习"));
    // The start button stays disabled until showDeck runs with real figures.
    m_start->setEnabled(false);
}
