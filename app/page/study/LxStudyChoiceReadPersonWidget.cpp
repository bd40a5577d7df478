/*
 * Lists reading voices to choose from, on a page with a back button and a confirm button. The list
 * starts with VoiceCatalog::volcanoVoices; once globals::micSoftVoice holds the voices fetched
 * through AzureSpeechClient, those are appended. Tapping a row selects it, plays its example
 * through a TTSPlayer and rebuilds the list so the tick moves. Confirm hands the selected value to
 * onChosen and closes; back closes without it. Both stop playback and pop the page only once.
 */
#include "page/study/LxStudyChoiceReadPersonWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/net/AzureSpeechClient.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/TTSPlayer.h"
#include "service/speech/SpeechSynthesizer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define STUDY_CHOICE_READ_PERSON_BORDER "#F2F2F2"
#define STUDY_CHOICE_READ_PERSON_HOVER_FILL "#F7F8FC"

LxStudyChoiceReadPersonWidget::LxStudyChoiceReadPersonWidget(
    QString currentVoiceId, std::function<void(const QString&)> onChosen, QWidget* parent)
    : QWidget(parent)
    , m_selected(std::move(currentVoiceId))
    , m_onChosen(std::move(onChosen))
{
    setObjectName("LxStudyChoiceReadPersonWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxStudyChoiceReadPersonWidget { background: white; }");
    // Owned by the page; close stops it so no example keeps playing after the page is popped.
    m_player = new TTSPlayer(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget;
    bar->setFixedHeight(52);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    auto* backButton = new QToolButton;
    backButton->setObjectName("chooserBack");
    backButton->setAutoRaise(true);
    backButton->setCursor(Qt::PointingHandCursor);
    backButton->setIcon(AppIcons::icon("chevron-left"));
    backButton->setIconSize(QSize(24, 24));
    connect(backButton, &QToolButton::clicked, this, &LxStudyChoiceReadPersonWidget::back);
    barRow->addWidget(backButton);
    auto* title = new QLabel(changeLangeString("选择朗读人物"));
    title->setStyleSheet("font-size: 20px; font-weight: 600; color: " LOOK_TEXT ";");
    barRow->addWidget(title, 1, Qt::AlignCenter);
    auto* ok = new QPushButton(changeLangeString("确定"));
    ok->setObjectName("chooserConfirm");
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet("QPushButton { font-size: 18px; font-weight: 600; color: " LOOK_BLACK
                      "; border: none; }");
    connect(ok, &QPushButton::clicked, this, &LxStudyChoiceReadPersonWidget::confirm);
    barRow->addWidget(ok);
    column->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName("voiceList");
    list->setStyleSheet("#voiceList { background: white; }");
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    // The built-in voices show at once; getMicsoftPerson then adds the fetched ones, synchronously
    // when they are already held.
    readPersonWidgetList();
    getMicsoftPerson();
}

void LxStudyChoiceReadPersonWidget::getMicsoftPerson()
{
    // The fetched list is kept in a global for the whole run, so later openings fill at once. An
    // empty list means a fetch on each opening.
    if (!globals::micSoftVoice.isEmpty()) {
        fillAzureVoices();
        return;
    }
    QPointer<LxStudyChoiceReadPersonWidget> self(this);
    // A failed load is not shown: the built-in voices stay.
    AzureSpeechClient::getAvailableVoices(
        this,
        [self](const QVariantList& voices) {
            // The global is written even if the page has closed, so the next opening reuses it;
            // rows are filled only while the page exists.
            globals::micSoftVoice = voices;
            if (self)
                self->fillAzureVoices();
        },
        [](const QString& error) { app().e(QStringLiteral("voice list: %1").arg(error)); });
}

void LxStudyChoiceReadPersonWidget::fillAzureVoices()
{
    // Cleared first so a second fill replaces the fetched voices instead of appending duplicates.
    m_azure.clear();
    for (const QVariant& record : globals::micSoftVoice)
        m_azure.append(VoiceCatalog::azureVoice(record.toMap(), globals::uiLanguageCode));
    readPersonWidgetList();
    // Emitted after the rows are rebuilt, so listeners see the full list.
    emit azureVoicesLoaded();
}

void LxStudyChoiceReadPersonWidget::readPersonWidgetList()
{
    // Rows are deleted later because this runs from a row's own click through select. Deleting the
    // item also removes the trailing stretch before a new one is added.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Built-in voices always come first, fetched ones after.
    const QList<VoiceCatalog::Voice> voices = VoiceCatalog::volcanoVoices() + m_azure;
    for (const VoiceCatalog::Voice& voice : voices) {
        auto* row = new QPushButton;
        row->setObjectName("voice_" + voice.value);
        row->setCursor(Qt::PointingHandCursor);
        row->setFocusPolicy(Qt::NoFocus);
        row->setFixedHeight(52);
        row->setStyleSheet("QPushButton { border: none; border-bottom: 1px solid "
                           STUDY_CHOICE_READ_PERSON_BORDER "; background: white; }"
                           "QPushButton:hover { background: " STUDY_CHOICE_READ_PERSON_HOVER_FILL "; }");
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 0, 16, 0);
        auto* name = new QLabel;
        name->setStyleSheet("font-size: 16px; color: " LOOK_TEXT "; background: transparent;");
        // The label ignores the mouse so clicks on the name reach the row button.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Names longer than 560 px are cut with an ellipsis; the tooltip keeps the full name.
        name->setText(name->fontMetrics().elidedText(voice.name, Qt::ElideRight, 560));
        name->setToolTip(voice.name);
        line->addWidget(name, 1);
        // The voice is captured by value, as the rows are rebuilt and the loop's list goes away.
        connect(row, &QPushButton::clicked, this, [this, voice] { select(voice); });
        // Only the row whose value matches the selection gets a tick, and none does if nothing
        // matches; clicking the tick closes like back, without confirming.
        if (voice.value == m_selected) {
            auto* tick = new QToolButton;
            tick->setObjectName("selectedTick");
            tick->setAutoRaise(true);
            tick->setIcon(AppIcons::icon("check", QColor(LOOK_GREEN_DEEP)));
            tick->setIconSize(QSize(22, 22));
            connect(tick, &QToolButton::clicked, this, &LxStudyChoiceReadPersonWidget::back);
            line->addWidget(tick);
        }
        m_rows->addWidget(row);
    }
    m_rows->addStretch(1);
}

void LxStudyChoiceReadPersonWidget::select(const VoiceCatalog::Voice& voice)
{
    // The new value is held here only; onChosen hears of it on confirm.
    m_selected = voice.value;
    m_player->content = voice.example;
    // The engine is chosen from the voice's value, so built-in and fetched voices play through the
    // engine each needs.
    m_player->play(SpeechSynthesizer::engineForVoice(voice.value), voice.value);
    readPersonWidgetList();
}

void LxStudyChoiceReadPersonWidget::confirm()
{
    if (m_closed)
        return;
    // onChosen may close or destroy this page, so close runs only if the page still exists.
    QPointer<LxStudyChoiceReadPersonWidget> self(this);
    if (m_onChosen)
        m_onChosen(m_selected);
    if (self)
        close();
}

void LxStudyChoiceReadPersonWidget::back()
{
    if (!m_closed)
        close();
}

void LxStudyChoiceReadPersonWidget::close()
{
    // Set before popping, so any later confirm or back does nothing.
    m_closed = true;
    m_player->stop();
    App::routerPop(this);
}
