#pragma once

#include <QWidget>

class QLabel;

// The cover shown while the program starts: the built-in picture with the
// program title, or the picture "LcStart.jpg" beside the program in its place.
// Frameless and centred; it shows itself when made.
class Tfengmianfm : public QWidget
{
public:
    explicit Tfengmianfm(QWidget *owner);

    // A file of that name that is no readable picture is passed over.
    static QString StartPicturePath();

    static constexpr int ClientWidth = 800;
    static constexpr int ClientHeight = 535;

private:
    QLabel *m_imgFengmian = nullptr;
};
