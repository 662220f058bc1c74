/*
 * Installs Qt's translations for a locale and checks the text then found in the QPlatformTheme
 * context, for one locale with translations and one without.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(QtTranslations, QtsOwnButtonsSpeakTheLanguageOfTheSystem)
{
    const struct
    {
        QLocale locale;
        bool translated;
        const char *cancel;
    } cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), true, "取消"},
        // A language Qt has no texts for leaves its English.
        {QLocale(QLocale::Zulu, QLocale::SouthAfrica), false, "Cancel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QTranslator *translator = installQtTranslations(c.locale);
        EXPECT_EQ(translator != nullptr, c.translated);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
        if (translator) {
            EXPECT_EQ(translator->parent(), QCoreApplication::instance());
            // A translator left installed stays in the application's lookup, so the Chinese one
            // could answer the Zulu case that follows.
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
}
