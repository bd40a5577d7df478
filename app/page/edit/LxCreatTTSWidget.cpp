/*
 * Lets the user type up to 150 characters, pick one of 13 language chips, synthesize the text
 * through TTSPlayer, preview the clip with a ClipPlayer and pass the clip's file path to the
 * caller. convert clears the previous clip, picks a voice with voiceFor and tags the request with
 * a generation number, so only the newest request's failure updates the widget. setClip then
 * stores the path and starts playback. refresh redraws the chips, the play button and the convert
 * button from m_selectedLanguage, m_clipPath, m_playing and m_converting, so state changes end
 * with it. The cloud voice list is kept in a global, and later instances reuse it.
 */
#include "page/edit/LxCreatTTSWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "common/net/AzureSpeechClient.h"
#include "component/AppIcons.h"
#include "component/ClipPlayer.h"
#include "component/FlowLayout.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/TTSPlayer.h"
#include "service/speech/SpeechSynthesizer.h"

#include <iterator>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Display labels in the same order as languageCodes(): index i of one matches index i of the
// other, and the chips, selectLanguage and voiceFor rely on that.
const char* const kLanguageLabels[] = { "英语", "中文", "日语", "韩语", "法语", "意大利语", "阿拉伯语", "德语",
    "西班牙语", "俄语", "泰语", "葡萄牙语", "越南语" };
// Voices used for language indices 0 to 2, whatever the cloud voice list holds.
const char* const kFixedVoices[] = { "BV503_streaming", "BV001_streaming", "BV522_streaming" };

QString chipStyle(bool selected)
{
    // A selected chip gets the dark green fill and a matching hover colour; the others keep the
    // surface fill with a row-tint hover.
    return QStringLiteral("QPushButton { background: %1; color: " LOOK_BLACK
                          "; font-size: 12px; border: 1px solid " LOOK_FRAME_TINT ";"
                          " border-radius: 12px; padding: 4px 10px; }"
                          "QPushButton:hover { background: %2; }")
        .arg(QLatin1String(selected ? LOOK_GREEN_DARK : LOOK_SURFACE), QLatin1String(selected ? LOOK_GREEN_SELECTED_EDGE : LOOK_ROW_TINT));
}

}

const QStringList& LxCreatTTSWidget::languageCodes()
{
    static const QStringList codes { "en", "zh", "jp", "ko", "fr", "it", "ar", "de", "es", "ru", "th", "pt", "vi" };
    return codes;
}

QString LxCreatTTSWidget::voiceFor(int languageIndex, const QStringList& voiceNames)
{
    // For example, index 1 returns the second fixed voice without looking at voiceNames, while
    // index 3 takes the code "ko" and returns the first name beginning with it, such as "ko-KR-A".
    // An index past the 13 codes gives an empty code and an empty voice, as does a list with no
    // matching name.
    if (languageIndex >= 0 && languageIndex < 3)
        return QString::fromLatin1(kFixedVoices[languageIndex]);
    const QString code = languageCodes().value(languageIndex);
    if (code.isEmpty())
        return {};
    for (const QString& name : voiceNames)
        if (name.startsWith(code))
            return name;
    return {};
}

LxCreatTTSWidget::LxCreatTTSWidget(std::function<void(const QString& path)> onClipInserted, QWidget* parent)
    : QWidget(parent)
    , m_onClipInserted(std::move(onClipInserted))
    , m_speech(new TTSPlayer(this))
{
    setObjectName("LxCreatTTSWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxCreatTTSWidget { background: " LOOK_SURFACE "; }"
                  "QPlainTextEdit#ttsText { background: " LOOK_ROW_TINT
                  "; border: none; border-radius: 8px; padding: 8px;"
                  " font-size: 15px; color: " LOOK_TEXT "; }"
                  "QPushButton#ttsConvert { min-height: 44px; font-size: 18px; color: " LOOK_TEXT
                  "; border: 1px solid " LOOK_TEXT ";"
                  " border-radius: 22px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
                  LOOK_GREEN_LIGHT ","
                  " stop:1 " LOOK_GREEN "); }"
                  "QPushButton#ttsConvert:pressed { background: " LOOK_GREEN "; }"
                  "QPushButton#ttsConvert:disabled { color: " LOOK_TEXT_DISABLED "; border-color: "
                  LOOK_INK_UNSELECTED "; background: " LOOK_TRACK "; }"
                  "QPushButton#ttsInsert { border: none; background: " LOOK_SURFACE
                  "; font-size: 14px; font-weight: 700;"
                  " color: " LOOK_TEXT "; } QPushButton#ttsInsert:hover { background: " LOOK_ROW_TINT "; }"
                  "QPushButton#ttsPlay { border: none; background: " LOOK_SURFACE
                  "; } QPushButton#ttsPlay:hover { background: " LOOK_ROW_TINT "; }"
                  "QLabel#ttsNotice { color: " LOOK_DANGER "; font-size: 12px; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    auto* title = new QLabel(changeLangeString("文字转语音"), this);
    title->setStyleSheet("font-size: 18px; font-weight: 700; color: " LOOK_TEXT ";");
    top->addWidget(title, 1);
    m_insert = new QPushButton(changeLangeString("插入"), this);
    m_insert->setObjectName("ttsInsert");
    m_insert->setCursor(Qt::PointingHandCursor);
    connect(m_insert, &QPushButton::clicked, this, &LxCreatTTSWidget::insertClip);
    top->addWidget(m_insert);
    column->addLayout(top);

    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips, 8);
    for (int i = 0; i < int(std::size(kLanguageLabels)); ++i) {
        auto* chip = new QPushButton(changeLangeString(kLanguageLabels[i]), chips);
        chip->setObjectName(QStringLiteral("ttsLanguage%1").arg(i));
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, i] { selectLanguage(i); });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);

    m_play = new QPushButton(this);
    m_play->setObjectName("ttsPlay");
    m_play->setIconSize(QSize(28, 28));
    m_play->setFixedSize(40, 40);
    m_play->setCursor(Qt::PointingHandCursor);
    connect(m_play, &QPushButton::clicked, this, &LxCreatTTSWidget::togglePlay);
    column->addWidget(m_play, 0, Qt::AlignHCenter);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("ttsText");
    m_text->setPlaceholderText(changeLangeString("请输入文本"));
    m_text->setMinimumHeight(110);
    // The limit holds while typing and pasting: the text is cut back to 150 characters.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_text->toPlainText();
        // setPlainText below emits textChanged again; that second pass sees at most 150 characters
        // and stops here.
        if (text.size() <= kMaxCharacters)
            return;
        QTextCursor cursor = m_text->textCursor();
        // For example, pasting 10 characters at the end of 145 gives 155 with the cursor at 155;
        // the text is cut to 150 and the cursor set to 150. A cursor earlier in the text keeps its
        // position, while the excess is always cut from the end.
        const int position = std::min(cursor.position(), kMaxCharacters);
        m_text->setPlainText(text.left(kMaxCharacters));
        cursor = m_text->textCursor();
        cursor.setPosition(position);
        m_text->setTextCursor(cursor);
    });
    column->addWidget(m_text, 1);

    m_notice = new QLabel(this);
    m_notice->setObjectName("ttsNotice");
    m_notice->hide();
    column->addWidget(m_notice);

    m_convert = new QPushButton(changeLangeString("转换"), this);
    m_convert->setObjectName("ttsConvert");
    m_convert->setCursor(Qt::PointingHandCursor);
    connect(m_convert, &QPushButton::clicked, this, &LxCreatTTSWidget::convert);
    column->addWidget(m_convert);

    // Voices are requested before the first refresh, which marks chip 0 as the starting language.
    loadVoices();
    refresh();
}

LxCreatTTSWidget::~LxCreatTTSWidget()
{
    // Playback is stopped before the player is released along with the widget.
    if (m_player)
        m_player->stop();
}

void LxCreatTTSWidget::loadVoices()
{
    auto fill = [this] {
        m_voiceItems.clear();
        // Keeps only each voice's ShortName, the string voiceFor matches language codes against.
        for (const QVariant& voice : std::as_const(globals::micSoftVoice))
            m_voiceItems.append(voice.toMap().value(QStringLiteral("ShortName")).toString());
    };
    // A list already fetched by any earlier instance is reused without a request.
    if (!globals::micSoftVoice.isEmpty()) {
        fill();
        return;
    }
    AzureSpeechClient::getAvailableVoices(
        this,
        [this, fill](const QVariantList& voices) {
            globals::micSoftVoice = voices;
            fill();
        },
        [](const QString& error) { applog::e(QStringLiteral("voice list: %1").arg(error)); });
}

void LxCreatTTSWidget::selectLanguage(int index)
{
    if (index < 0 || index >= m_chips.size())
        return;
    m_selectedLanguage = index;
    refresh();
}

void LxCreatTTSWidget::refresh()
{
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setStyleSheet(chipStyle(i == m_selectedLanguage));
    m_play->setVisible(!m_clipPath.isEmpty());
    // The play button appears only once a clip exists, and its icon shows pause while playing.
    m_play->setIcon(AppIcons::icon(m_playing ? "player-pause" : "player-play", QColor(LOOK_TEXT), AppIcons::Style::Filled));
    m_convert->setEnabled(!m_converting);
}

void LxCreatTTSWidget::ensurePlayer()
{
    if (m_player)
        return;
    // Created on first need, so a sheet that never produces a clip never makes a player.
    m_player = std::make_unique<ClipPlayer>();
}

void LxCreatTTSWidget::convert()
{
    const QString text = m_text->toPlainText();
    // The textChanged cut normally keeps the text within the limit; this toast covers any text
    // that still exceeds it.
    if (text.size() > kMaxCharacters) {
        app().toast(QStringLiteral("文本太长,最多支持150字符"));
        return;
    }
    // A running request blocks another; refresh also disables the convert button while
    // m_converting is set.
    if (m_converting)
        return;
    if (m_playing && m_player)
        m_player->stop();
    m_playing = false;
    // The old clip is dropped before the request, so a failure leaves no clip and refresh hides
    // the play button.
    m_clipPath.clear();
    m_notice->hide();
    const QString voice = voiceFor(m_selectedLanguage, m_voiceItems);
    m_converting = true;
    m_notice->setStyleSheet("color: " LOOK_TEXT_SECONDARY ";");
    m_notice->setText(QStringLiteral("获取音频中～"));
    m_notice->show();
    refresh();
    // Each conversion gets a new number. wanted() turns false once the widget is gone or a later
    // conversion has started; it is handed to speechFile and checked by the failure handler.
    const quint64 conversion = ++m_conversion;
    QPointer<LxCreatTTSWidget> self(this);
    auto wanted = [self, conversion] { return self && self->m_conversion == conversion; };
    m_speech->speechFile(text, voice, 0, wanted,
        [self](const QString& path) {
            self->m_converting = false;
            self->m_notice->hide();
            self->setClip(path);
            emit self->conversionFinished(true);
        },
        [self, wanted](const QString& error) {
            if (!wanted())
                return;
            applog::e(QStringLiteral("speech clip: %1").arg(error));
            self->m_converting = false;
            self->m_notice->setStyleSheet("color: " LOOK_DANGER ";");
            self->m_notice->setText(SpeechSynthesizer::kFetchError);
            self->m_notice->show();
            self->refresh();
            emit self->conversionFinished(false);
        });
}

void LxCreatTTSWidget::setClip(const QString& path)
{
    m_clipPath = path;
    ensurePlayer();
    m_player->stop();
    // A stored ttsSpeed preference replaces the rate; without one, the last rate, starting at 1.0,
    // stays.
    if (const auto rate = app().sp().getDouble("ttsSpeed"))
        m_rate = *rate;
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->setPlaybackRate(m_rate);
    // A new clip starts playing at once, so refresh shows the pause icon.
    m_player->play();
    m_playing = true;
    refresh();
}

void LxCreatTTSWidget::togglePlay()
{
    if (m_clipPath.isEmpty())
        return;
    ensurePlayer();
    if (m_playing) {
        // Stopping rather than pausing means the next press restarts the clip from the beginning,
        // with the current ttsSpeed.
        m_player->stop();
        m_playing = false;
    } else {
        m_player->stop();
        if (const auto rate = app().sp().getDouble("ttsSpeed"))
            m_rate = *rate;
        m_player->setSource(QUrl::fromLocalFile(m_clipPath));
        m_player->setPlaybackRate(m_rate);
        m_player->play();
        m_playing = true;
    }
    refresh();
}

void LxCreatTTSWidget::insertClip()
{
    if (m_clipPath.isEmpty()) {
        app().toast(QStringLiteral("还没有生成任何语音"));
        return;
    }
    // Path and callback are copied before the overlay closes, so the call below reads nothing from
    // the widget after route->close().
    const QString path = m_clipPath;
    auto callback = m_onClipInserted;
    if (m_player)
        m_player->stop();
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
    if (callback)
        callback(path);
}
