/*
 * A queue of audio chunks between whoever appends them and the decoding thread that takes them
 * with next(). One mutex guards it, and one condition variable wakes the waiting reader.
 */
#include "SpeechTypes.h"

namespace speech {

void RecognitionRequest::append(AudioChunk chunk)
{
    {
        std::lock_guard lock(m_mutex);
        // Chunks appended after endAudio() are dropped.
        if (m_ended)
            return;
        m_chunks.push_back(std::move(chunk));
    }
    m_changed.notify_all();
}

void RecognitionRequest::endAudio()
{
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    m_changed.notify_all();
}

std::optional<AudioChunk> RecognitionRequest::next()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_abandoned || m_ended || !m_chunks.empty(); });
    // Abandoning returns nothing at once, while an ended request first gives up its queued chunks.
    if (m_abandoned || m_chunks.empty())
        return std::nullopt;
    AudioChunk chunk = std::move(m_chunks.front());
    m_chunks.pop_front();
    return chunk;
}

void RecognitionRequest::stopWaiting()
{
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    m_changed.notify_all();
}

bool RecognitionRequest::audioEnded() const
{
    std::lock_guard lock(m_mutex);
    return m_ended;
}

} // namespace speech
