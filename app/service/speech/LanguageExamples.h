#pragma once

#include <QList>
#include <QVariantMap>

// The preview sentences of the voice choosers: one record per locale of the cloud voice list,
// {"code": locale as the voice list spells it, "example": a short greeting in that language},
// in the voice list's order. Built once, on first use.
const QList<QVariantMap>& languageExamples();
