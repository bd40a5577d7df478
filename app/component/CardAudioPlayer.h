#pragma once

#include "component/CardMediaPlayer.h"

#include <memory>

class ClipPlayer;

// The card view's player: the sound of any media file through the system's audio output.
class CardAudioPlayer : public CardMediaPlayer
{
public:
    CardAudioPlayer();
    ~CardAudioPlayer() override;

    void play(const QString& filePath) override;
    void stop() override;

private:
    void ensurePlayer();

    std::unique_ptr<ClipPlayer> m_player;
};
