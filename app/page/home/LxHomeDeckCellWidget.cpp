/*
 * Builds one row of the home deck list from its own copy of a DecksModel. It first reads the
 * deck's cover and colour index from the deck-set preferences, then lays out the cover, label dot,
 * name, optional publish button, today's counts, progress bar and progress text. A cover held at
 * an http address is fetched asynchronously and replaces the first picture when the bytes arrive.
 * The shown texts come from the same const helpers the class exposes, so what callers read matches
 * what is on screen.
 */
#include "page/home/LxHomeDeckCellWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/net/DioManager.h"
#include "common/Translations.h"
#include "common/UserInfoSingleton.h"
#include "component/AppIcons.h"
#include "component/DeckCover.h"
#include "component/LookColours.h"
#include "page/resource/LxHomeDecksPushWidget.h"
#include "service/home/DeckSetPreferences.h"
#include "service/home/DeckSetStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Cover edge in pixels. It sets the label's fixed size and the size of both the first picture and
// the rounded fetched one, so swapping them never changes the row's height.
constexpr int kCoverSize = 76;

// A name that keeps its whole height and ends in "…" only when the row is too narrow.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setFullText(const QString& text)
    {
        m_full = text;
        setToolTip(text);
        updateGeometry();
        update();
    }
    QString fullText() const { return m_full; }
    // A 24 pixel minimum lets the layout squeeze the name down to a few characters plus the
    // ellipsis, while the height stays one text line.
    QSize minimumSizeHint() const override { return QSize(24, fontMetrics().height()); }
    QSize sizeHint() const override
    {
        // The preferred width is the full text's advance plus 2 pixels of slack, so the name is
        // drawn unelided whenever the row has room.
        return QSize(fontMetrics().horizontalAdvance(m_full) + 2, fontMetrics().height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        // Elision is recomputed against the current width on every paint, so a resize needs no
        // bookkeeping; the full name stays in m_full and the tooltip.
        const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, width());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }

private:
    QString m_full;
};

} // namespace

LxHomeDeckCellWidget::LxHomeDeckCellWidget(const DecksModel& deckModel, QWidget* parent)
    : QWidget(parent)
    , m_model(deckModel)
    , m_picture(new QLabel)
    , m_dot(new QWidget)
    , m_name(new ElidedLabel)
    , m_publish(new QPushButton(changeLangeString("发布")))
    , m_counts(new QLabel)
    , m_bar(new QProgressBar)
    , m_progress(new QLabel)
{
    setObjectName("LxHomeDeckCellWidget");
    // Must run before the picture and label dot are built below, because both read m_cover and
    // m_colorIndex.
    getSetMap();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_picture->setObjectName("deckCover");
    m_picture->setFixedSize(kCoverSize, kCoverSize);
    m_picture->setPixmap(DeckCover::picture(m_cover, kCoverSize));
    // Only a non-default cover whose text starts with "http" is fetched; any other cover keeps the
    // picture DeckCover::picture made from it.
    if (!DeckSetStore::isDefaultCover(m_cover) && m_cover.startsWith(QLatin1String("http"))) {
        DioManager::getInstance()->fetchBytes(
            this, QUrl(m_cover), DioManager::kMaxPictureBytes, [this](const std::optional<QByteArray>& bytes) {
                QPixmap loaded;
                if (bytes)
                    loaded.loadFromData(*bytes);
                // If the fetch gives no bytes or undecodable data, the pixmap stays null and is
                // still passed to DeckCover::rounded, replacing the first picture.
                m_picture->setPixmap(DeckCover::rounded(loaded, kCoverSize));
            });
    }
    row->addWidget(m_picture, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    m_dot->setObjectName("labelDot");
    m_dot->setFixedSize(12, 12);
    m_dot->setVisible(showsLabel());
    if (showsLabel())
        m_dot->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 3px;")
                                 .arg(DeckSetStore::fillColor(m_colorIndex), DeckSetStore::borderColor(m_colorIndex)));
    first->addWidget(m_dot);
    m_name->setObjectName("deckName");
    m_name->setStyleSheet("font-size: 16px; font-weight: 600; color: " LOOK_TEXT ";");
    // The Ignored horizontal policy makes the name take whatever width the dot and publish button
    // leave, and ElidedLabel shortens it to fit.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The cast holds because m_name is always constructed as an ElidedLabel in the initializer
    // list; nameText relies on the same cast.
    static_cast<ElidedLabel*>(m_name)->setFullText(m_model.deckMap.value("name").toString());
    first->addWidget(m_name, 1);
    m_publish->setObjectName("publishDeck");
    m_publish->setCursor(Qt::PointingHandCursor);
    m_publish->setStyleSheet("QPushButton { border: 1px solid " LOOK_TEXT
                             "; border-radius: 10px; background: white;"
                             " font-size: 12px; padding: 1px 10px; color: " LOOK_TEXT "; }"
                             "QPushButton:hover { background: " LOOK_PAGE "; }");
    m_publish->setVisible(showsPublish());
    connect(m_publish, &QPushButton::clicked, this,
        [this] { app().routerPush(this, new LxHomeDecksPushWidget(m_model)); });
    first->addWidget(m_publish);
    column->addLayout(first);

    m_counts->setObjectName("deckCounts");
    m_counts->setText(countsText());
    m_counts->setStyleSheet("font-size: 13px; color: " LOOK_TEXT_SECONDARY ";");
    column->addWidget(m_counts);

    m_bar->setObjectName("deckProgress");
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    m_bar->setRange(0, 1000);
    // Progress is kept in tenths of a percent over 0..1000, e.g. 37 learned of 120 gives
    // int(1000*37/120) = 308. A zero total shows 0 and is never divided by.
    m_bar->setValue(m_model.totalCount > 0 ? int(1000 * m_model.totalLearned / m_model.totalCount) : 0);
    m_bar->setStyleSheet("QProgressBar { background: " LOOK_TRACK "; border: none; border-radius: 3px; }"
                         "QProgressBar::chunk { background: " LOOK_GREEN "; border-radius: 3px; }");
    column->addWidget(m_bar);

    auto* last = new QHBoxLayout;
    m_progress->setObjectName("deckProgressText");
    m_progress->setText(progressText());
    m_progress->setStyleSheet("font-size: 12px; color: " LOOK_TEXT_HINT ";");
    last->addWidget(m_progress, 1);
    auto* pill = new QLabel(changeLangeString("开始学习"));
    pill->setStyleSheet("font-size: 12px; color: " LOOK_TEXT "; background: " LOOK_GREEN_LIGHT
                        "; border-radius: 9px; padding: 1px 10px;");
    last->addWidget(pill);
    column->addLayout(last);
    row->addLayout(column, 1);
}

void LxHomeDeckCellWidget::getSetMap()
{
    // Both fields are reset and then overwritten by the entry the preferences hold for this deck
    // id; the constructor calls this, and callers may call it again to reread.
    m_cover.clear();
    m_colorIndex = 0;
    const DeckSetEntry entry
        = DeckSetPreferences(app().sp()).entryOf(m_model.deckMap.value("id").toLongLong());
    m_cover = entry.cover;
    m_colorIndex = entry.colorIndex;
}

QString LxHomeDeckCellWidget::nameText() const { return static_cast<ElidedLabel*>(m_name)->fullText(); }

QString LxHomeDeckCellWidget::countsText() const
{
    // Two label/count pairs separated by full-width colons: today's new cards first, then the
    // cards due for review.
    return QStringLiteral("%1：%2 %3：%4")
        .arg(changeLangeString("今日新卡"))
        .arg(m_model.todayNwCount)
        .arg(changeLangeString("待复习"))
        .arg(m_model.todayRevCout);
}

QString LxHomeDeckCellWidget::progressText() const
{
    return QStringLiteral("%1：%2/%3").arg(changeLangeString("学习进度")).arg(m_model.totalLearned).arg(m_model.totalCount);
}

bool LxHomeDeckCellWidget::showsPublish() const
{
    const auto creator = UserInfoSingleton::getInstance().isResourceCreator;
    // Shown only when the profile's creator flag is present and equals 1 and the preferences
    // record this deck id as the user's own; a missing flag hides the button.
    return creator && *creator == 1
        && DeckSetPreferences(app().sp()).isOwnDeck(m_model.deckMap.value("id").toLongLong());
}

// Whether the dot shows is left to DeckSetStore for the deck's colour index; the constructor uses
// it for both visibility and the dot's colours.
bool LxHomeDeckCellWidget::showsLabel() const { return DeckSetStore::isLabel(m_colorIndex); }
