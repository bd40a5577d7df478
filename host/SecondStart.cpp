#include "SecondStart.h"

#include "SingleInstance.h"
#include "common/Translations.h"

#include <QLocale>
#include <QMessageBox>

namespace secondstart {

QString notAnsweringText()
{
    return changeLangeString(QStringLiteral("Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。"));
}

std::optional<int> settle(SingleInstance& instance, const QStringList& files)
{
    switch (instance.start(files)) {
    case SingleInstance::Role::HandedOver:
        return 0;
    case SingleInstance::Role::Failed: {
        // This start has loaded nothing yet: the system's language, as the program would use.
        if (Translations::currentLanguage().isEmpty())
            Translations::load(Translations::resolveLanguage(QLocale::languageToCode(QLocale::system().language())));
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Brilo"), notAnsweringText(), QMessageBox::Ok);
        box.setObjectName(QStringLiteral("notAnswering"));
        box.exec();
        return 1;
    }
    case SingleInstance::Role::Primary:
        break;
    }
    return std::nullopt;
}

}
