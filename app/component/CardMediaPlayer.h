#pragma once

#include <QString>

// Plays the media file a card side starts with. The card view owns one; tests give it a fake.
class CardMediaPlayer
{
public:
    virtual ~CardMediaPlayer() = default;
    // Starts the file from its beginning, stopping what played before. A file that cannot be
    // played only fails the playback.
    virtual void play(const QString& filePath) = 0;
    virtual void stop() = 0;
};
