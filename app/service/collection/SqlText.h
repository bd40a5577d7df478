#pragma once

#include <QString>
#include <cstddef>

// A piece of SQL text (a table name, a where clause, an order, a column expression) for the
// database helpers. It can only be made from a string literal written in the code, so text that
// comes from outside (what the user typed, imported or synced data) cannot end up in a
// statement; such values are bound to "?" placeholders instead.
class SqlText {
public:
    constexpr SqlText() = default;
    template <std::size_t N>
    consteval SqlText(const char (&text)[N]) // NOLINT(google-explicit-constructor): literals read as SQL
        : m_literal(text)
        , m_size(static_cast<qsizetype>(N - 1))
    {
    }

    // Text that our own code assembles at run time from its own constants only (never from
    // data). Every use must say where the pieces come from.
    static SqlText fromTrustedConstant(const QString& text)
    {
        SqlText sql;
        sql.m_built = text;
        return sql;
    }

    bool isEmpty() const { return m_literal ? m_size == 0 : m_built.isEmpty(); }
    QString toString() const { return m_literal ? QString::fromUtf8(m_literal, m_size) : m_built; }

private:
    const char* m_literal = nullptr;
    qsizetype m_size = 0;
    QString m_built;
};
