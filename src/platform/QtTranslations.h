#pragma once

#include <QLocale>

class QTranslator;

// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the
// language of `locale`, from the translations installed with Qt. The translator
// belongs to the application; none when Qt has no translation for the language.
QTranslator *installQtTranslations(const QLocale &locale = QLocale::system());
