#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

// A callback kept beyond the scope that made it (in a global, say) together with its owner: once
// the owner is destroyed the callback is dropped, so a late call never reaches a deleted object.
class GuardedCallback
{
public:
    GuardedCallback() = default;
    GuardedCallback(std::nullptr_t) { }
    GuardedCallback(const QObject* owner, std::function<void()> call)
        : m_owner(owner)
        , m_call(std::move(call))
    {
    }

    // True while there is a callback and its owner lives.
    explicit operator bool() const { return m_call && m_owner; }
    // Runs the callback while its owner lives; otherwise does nothing.
    void operator()() const
    {
        if (*this)
            m_call();
    }
    bool isOwnedBy(const QObject* owner) const { return m_owner && m_owner == owner; }

private:
    QPointer<const QObject> m_owner;
    std::function<void()> m_call;
};
