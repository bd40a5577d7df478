/*
 * Builds the read-aloud settings sheet for one deck and keeps its controls in step with the stored
 * preferences. The constructor loads a ReadAloudRules::Settings snapshot for the deck. It then
 * lays out four switch rows, three tappable rows and a speed slider, and wires each control to a
 * setter. Each setter writes its preference key at once, updates the snapshot where the snapshot
 * holds that value, and calls redraw, which pushes the values back into the controls with their
 * signals blocked. The repeat count is edited in a confirm dialog and the voices in a pushed
 * chooser page, and both reply through callbacks guarded by QPointer.
 */
#include "page/study/LxStudyReadSettingWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/SwitchButton.h"
#include "page/study/LxStudyChoiceReadPersonWidget.h"
#include "service/decks/DecksModel.h"
#include "service/speech/VoiceCatalog.h"
#include "service/study/StudyPreferences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

// Colours only this file uses.
#define STUDY_READ_SETTING_HOVER_FILL "#E9EDFB"
#define STUDY_READ_SETTING_FILL "#DADDE8"

namespace {

// Shortcut to the application's preference store, which every setter writes to and which redraw
// reads the repeat flag and count from.
Preferences& sp()
{
    return app().sp();
}

// Shared by the switch rows, the arrow rows and the speed panel. arrowRow splices it into a
// QPushButton rule, so it must stay a list of declarations ending in a semicolon.
const char* kRowStyle = "background: " LOOK_ROW_TINT "; border-radius: 10px;";

QLabel* rowLabel(const QString& text)
{
    auto* label = new QLabel(text);
    // The transparent background lets the row's tint show through behind the text.
    label->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px; background: transparent;");
    return label;
}

// A rounded row with a label at the left and a switch at the right.
QWidget* switchRow(const char* label, const char* name, SwitchButton*& button)
{
    // The switch is handed back through the reference so the constructor can keep it in its member
    // pointer before any connect uses it.
    button = new SwitchButton;
    button->setObjectName(name);
    button->setAccessibleName(changeLangeString(label));
    auto* row = new QWidget;
    // WA_StyledBackground makes a plain QWidget paint the tinted, rounded background from its
    // style sheet.
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(kRowStyle);
    row->setFixedHeight(44);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 12, 0);
    line->addWidget(rowLabel(changeLangeString(label)), 1);
    line->addWidget(button);
    return row;
}

// A rounded tappable row: label, value and an arrow.
QPushButton* arrowRow(const char* label, const char* name, QLabel*& value, const QString& valueStyle)
{
    auto* row = new QPushButton;
    row->setObjectName(name);
    row->setCursor(Qt::PointingHandCursor);
    row->setFocusPolicy(Qt::NoFocus);
    row->setFixedHeight(44);
    // %1 receives kRowStyle, so the tint and rounding apply in the normal state and the hover rule
    // only swaps the background colour.
    row->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; } QPushButton:hover { background: "
                                      STUDY_READ_SETTING_HOVER_FILL "; }")
                           .arg(kRowStyle));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 8, 0);
    auto* text = rowLabel(changeLangeString(label));
    // The whole row is the button, so the label, value and arrow are made transparent to the mouse
    // and a tap anywhere on the row reaches it.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(text, 1);
    value = new QLabel;
    // The value label's name is derived from the row's, e.g. repeatCountRow gives
    // repeatCountRowValue; redraw later sets its text through the reference.
    value->setObjectName(QString(name) + "Value");
    value->setStyleSheet(valueStyle + " background: transparent;");
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(value);
    auto* arrow = new QLabel;
    arrow->setPixmap(AppIcons::icon("chevron-right", QColor(LOOK_TEXT_TERTIARY)).pixmap(18, 18));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setStyleSheet("background: transparent;");
    line->addWidget(arrow);
    return row;
}

}

// Delegates with the id read from the record's "id" entry; a missing or non-numeric entry converts
// to 0.
LxStudyReadSettingWidget::LxStudyReadSettingWidget(const DecksModel& deckModel, QWidget* parent)
    : LxStudyReadSettingWidget(deckModel.deckMap.value("id").toLongLong(), parent)
{
}

LxStudyReadSettingWidget::LxStudyReadSettingWidget(qint64 deckId, QWidget* parent)
    : QWidget(parent)
    , m_deckId(deckId)
{
    setObjectName("LxStudyReadSettingWidget");
    // The snapshot is loaded before the controls exist; the redraw at the end of the constructor
    // is what first fills the controls from it.
    loadSettingData();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(6);
    column->addWidget(switchRow("自动朗读", "autoReadSwitch", m_autoRead));
    column->addWidget(switchRow("朗读背面时正面内容也朗读", "frontWithBackSwitch", m_frontWithBack));
    column->addWidget(switchRow("朗读完自动切换背面", "flipAfterReadingSwitch", m_flipAfterReading));
    column->addWidget(switchRow("洗脑循环", "repeatSwitch", m_repeat));
    const QString countStyle = "color: " LOOK_TEXT "; font-size: 16px;";
    const QString voiceStyle = "color: " LOOK_TEXT_SECONDARY "; font-size: 12px;";
    auto* countRow = arrowRow("洗脑循环播放次数", "repeatCountRow", m_repeatCount, countStyle);
    auto* frontRow = arrowRow("正面朗读", "frontVoiceRow", m_frontVoice, voiceStyle);
    auto* backRow = arrowRow("背面朗读", "backVoiceRow", m_backVoice, voiceStyle);
    column->addWidget(countRow);
    column->addWidget(frontRow);
    column->addWidget(backRow);

    auto* speed = new QWidget;
    speed->setAttribute(Qt::WA_StyledBackground);
    speed->setStyleSheet(kRowStyle);
    auto* speedColumn = new QVBoxLayout(speed);
    speedColumn->setContentsMargins(16, 8, 16, 8);
    auto* speedTop = new QHBoxLayout;
    speedTop->addWidget(rowLabel(changeLangeString("朗读速度")), 1);
    // Left empty here; redraw writes the speed into it with one decimal and an X.
    m_speedLabel = rowLabel({});
    m_speedLabel->setObjectName("speedValue");
    speedTop->addWidget(m_speedLabel);
    speedColumn->addLayout(speedTop);
    auto* speedLine = new QHBoxLayout;
    auto* low = rowLabel("0.5X");
    auto* high = rowLabel("3X");
    low->setStyleSheet("color: " LOOK_TEXT_TERTIARY "; font-size: 12px; background: transparent;");
    high->setStyleSheet(low->styleSheet());
    m_speedSlider = new QSlider(Qt::Horizontal);
    m_speedSlider->setObjectName("speedSlider");
    // The slider works in hundredths of the speed: 50 to 300 stands for 0.5X to 3X, and a value of
    // 125 is stored as 1.25.
    m_speedSlider->setRange(50, 300);
    m_speedSlider->setStyleSheet("QSlider { background: transparent; }"
                                 "QSlider::groove:horizontal { height: 4px; background: "
                                 STUDY_READ_SETTING_FILL "; border-radius: 2px; }"
                                 "QSlider::sub-page:horizontal { background: " LOOK_GREEN_DARK
                                 "; border-radius: 2px; }"
                                 "QSlider::handle:horizontal { background: " LOOK_GREEN_DARK
                                 "; width: 16px; height: 16px;"
                                 " margin: -6px 0; border-radius: 8px; }");
    speedLine->addWidget(low);
    speedLine->addWidget(m_speedSlider, 1);
    speedLine->addWidget(high);
    speedColumn->addLayout(speedLine);
    column->addWidget(speed);
    column->addStretch(1);

    // SwitchButton is connected through QCheckBox's toggled signal. redraw blocks these signals,
    // so setting the initial states does not write preferences back.
    connect(m_autoRead, &QCheckBox::toggled, this, &LxStudyReadSettingWidget::setAutoRead);
    connect(m_frontWithBack, &QCheckBox::toggled, this, &LxStudyReadSettingWidget::setFrontWithBack);
    connect(m_flipAfterReading, &QCheckBox::toggled, this, &LxStudyReadSettingWidget::setFlipAfterReading);
    connect(m_repeat, &QCheckBox::toggled, this, &LxStudyReadSettingWidget::setRepeat);
    connect(countRow, &QPushButton::clicked, this, &LxStudyReadSettingWidget::openRepeatCount);
    connect(frontRow, &QPushButton::clicked, this, [this] { openVoiceChooser(false); });
    connect(backRow, &QPushButton::clicked, this, [this] { openVoiceChooser(true); });
    // Each slider step is stored at once, e.g. value 150 stores 1.5 under ttsSpeed.
    connect(m_speedSlider, &QSlider::valueChanged, this, [this](int value) { setSpeed(value / 100.0); });
    redraw();
}

void LxStudyReadSettingWidget::loadSettingData()
{
    m_settings = ReadAloudRules::load(sp(), m_deckId, globals::uiLanguageCode);
}

void LxStudyReadSettingWidget::setAutoRead(bool on)
{
    // The value is stored first and then mirrored into the snapshot, because redraw reads this
    // switch's state from m_settings, not from the store.
    sp().setBool("audioReadPlayEnable", on);
    m_settings.autoRead = on;
    redraw();
}

void LxStudyReadSettingWidget::setFrontWithBack(bool on)
{
    sp().setBool("audioReadPlayContentBackEnable", on);
    m_settings.frontWithBack = on;
    redraw();
}

void LxStudyReadSettingWidget::setFlipAfterReading(bool on)
{
    sp().setBool("audioReadAutoToBackEnable", on);
    m_settings.flipAfterReading = on;
    redraw();
}

void LxStudyReadSettingWidget::setRepeat(bool on)
{
    // The repeat flag lives only in StudyPreferences and redraw reads it back from there, so the
    // snapshot is not touched.
    StudyPreferences(sp()).setReadAloudRepeat(on);
    redraw();
}

void LxStudyReadSettingWidget::openRepeatCount()
{
    auto* field = new QLineEdit;
    field->setObjectName("repeatCountField");
    field->setPlaceholderText(changeLangeString("请输入数字"));
    // ImhDigitsOnly only hints the on-screen keyboard; the text is still checked by
    // applyRepeatCount.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setMinimumWidth(240);
    field->setStyleSheet("QLineEdit { border: none; background: transparent; font-size: 16px; color: "
                         LOOK_TEXT "; }");
    // Both guards let the confirm callback run safely after the sheet or the field is gone: if
    // either is null, the input is dropped.
    QPointer<LxStudyReadSettingWidget> self(this);
    QPointer<QLineEdit> input(field);
    OverlayRoute* route = app().confirm(
        this,
        [self, input] {
            if (self && input)
                self->applyRepeatCount(input->text());
        },
        field, changeLangeString("设置循环次数"));
    Q_UNUSED(route);
    field->setFocus();
}

void LxStudyReadSettingWidget::applyRepeatCount(const QString& text)
{
    // When parseRepeatCount rejects the text, nothing is stored, but redraw still runs and shows
    // the stored count again.
    if (const std::optional<int> count = ReadAloudRules::parseRepeatCount(text)) {
        StudyPreferences(sp()).setReadAloudRepeatCount(*count);
    }
    redraw();
}

void LxStudyReadSettingWidget::openVoiceChooser(bool back)
{
    QPointer<LxStudyReadSettingWidget> self(this);
    // The chooser opens on the side's current voice id and calls back with the chosen id, if this
    // sheet still exists.
    auto* chooser = new LxStudyChoiceReadPersonWidget(back ? m_settings.backVoiceId : m_settings.frontVoiceId,
        [self, back](const QString& voiceId) {
            if (self)
                self->setVoice(back, voiceId);
        });
    // The chooser is a page under the window's sheets: this sheet steps aside while it is open.
    QPointer<OverlayRoute> route = OverlayRoute::of(this);
    // The route is null when the sheet is not inside an overlay; then nothing is hidden and
    // nothing is restored.
    if (route)
        route->hide();
    // When the pushed page is left, the hidden sheet is shown and raised above the window again,
    // unless its overlay has been destroyed in the meantime.
    app().routerPush(this, chooser, [route](const QVariant&) {
        if (!route)
            return;
        route->show();
        route->raise();
    });
}

void LxStudyReadSettingWidget::setVoice(bool back, const QString& voiceId)
{
    // The key is built from the deck id and the side, so each deck keeps its own front voice and
    // back voice.
    sp().setString(ReadAloudRules::voiceKey(m_deckId, back), voiceId);
    // id and name are references into the snapshot, so the assignments below update the side
    // chosen by back.
    QString& id = back ? m_settings.backVoiceId : m_settings.frontVoiceId;
    QString& name = back ? m_settings.backVoiceName : m_settings.frontVoiceName;
    id = voiceId;
    name = VoiceCatalog::voiceName(voiceId, name);
    redraw();
}

void LxStudyReadSettingWidget::setSpeed(double speed)
{
    sp().setDouble("ttsSpeed", speed);
    m_settings.speed = speed;
    redraw();
}

void LxStudyReadSettingWidget::redraw()
{
    // Signals are blocked while each switch is set, so redraw never re-enters the setters and
    // never writes preferences.
    const auto set = [](SwitchButton* box, bool on) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    };
    set(m_autoRead, m_settings.autoRead);
    set(m_frontWithBack, m_settings.frontWithBack);
    set(m_flipAfterReading, m_settings.flipAfterReading);
    // The repeat flag and count are read fresh from the store, since setRepeat and
    // applyRepeatCount write only there.
    const StudyPreferences stored(sp());
    set(m_repeat, stored.readAloudRepeat());
    m_repeatCount->setText(QString::number(stored.readAloudRepeatCount()));
    m_frontVoice->setText(m_settings.frontVoiceName);
    m_backVoice->setText(m_settings.backVoiceName);
    m_speedLabel->setText(QString::number(m_settings.speed, 'f', 1) + "X");
    // The slider is left alone while the user drags it, so writing back the rounded value cannot
    // fight the drag. Otherwise a speed of 1.5 sets the value 150, with signals blocked so it is
    // not stored again.
    if (!m_speedSlider->isSliderDown()) {
        const QSignalBlocker block(m_speedSlider);
        m_speedSlider->setValue(qRound(m_settings.speed * 100));
    }
}
