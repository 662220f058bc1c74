#pragma once

#include <QString>

// Hands an address to the user's browser. Only a valid https address is passed
// on: a "file:" address or a program path would start something on this machine.
// False when the address was refused or the desktop could not open it.
bool openHttpsAddress(const QString &address);

// An address as the user reads it in a caption: its host, or the text itself
// when it has none.
QString addressForCaption(const QString &address);
