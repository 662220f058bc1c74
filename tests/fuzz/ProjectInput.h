#pragma once

#include <QByteArray>

class Tpertgra;

namespace fuzz {

// The file image of an input: the input followed by the file's trailing length, so
// that mutations reach the body instead of stopping at the length check. The seeds
// of the project targets are project files without their last four bytes.
QByteArray ProjectImage(const QByteArray &body);

// Opens the image as the window opens a file; false when it was refused.
bool OpenProject(Tpertgra &document, const QByteArray &image);

// What the window does with an opened project: every view laid out and a window of
// each drawn.
void ShowEveryView(Tpertgra &document);

} // namespace fuzz
