#pragma once

#include <QPixmap>
#include <QSize>

// The pictures the program draws for its small windows when none is supplied.

// The cover shown while the program starts: a pale sky with a small network
// and a few schedule bars on the right, the left half kept free for the title.
QPixmap CoverPicture(QSize size);
// The program's icon: a node network on a blue tile.
QPixmap ProgramIconPicture(int side);
// The night-blue backdrop of the new-version window, on which cyan links read well.
QPixmap UpdateBackdropPicture(QSize size);
