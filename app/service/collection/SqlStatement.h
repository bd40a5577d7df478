#pragma once

#include "service/collection/SqlText.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// A statement put together at run time: its text only from constant fragments (`SqlText`, so
// string literals of the code) and numbers the code counts itself, every value bound to a "?"
// in order. The database helpers take it wherever a query is assembled from parts.
class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(const SqlText& start) // NOLINT(google-explicit-constructor): a literal starts a statement
    {
        add(start);
    }

    SqlStatement& add(const SqlText& fragment)
    {
        m_text += fragment.toString();
        return *this;
    }
    // Another statement's text and values, in place.
    SqlStatement& add(const SqlStatement& part)
    {
        m_text += part.m_text;
        m_args += part.m_args;
        return *this;
    }
    // A number the code counts itself (an alias index, a segment number), never a value.
    SqlStatement& addNumber(qint64 number)
    {
        m_text += QString::number(number);
        return *this;
    }
    SqlStatement& bind(const QVariant& value)
    {
        m_args.append(value);
        return *this;
    }
    SqlStatement& bindAll(const QVariantList& values)
    {
        m_args += values;
        return *this;
    }

    bool isEmpty() const { return m_text.isEmpty(); }
    SqlText text() const { return SqlText::fromTrustedConstant(m_text); } // made of constants only
    const QVariantList& args() const { return m_args; }

private:
    QString m_text;
    QVariantList m_args;
};
