#include "dialogs/resource/CrtResbookAutoSch.h"

void TCrtResbookAutoSch::CreateBeside(QWidget *owner, QWidget *host, double totalWidth)
{
    SetBox(CreateMaterialBoxBeside(owner, host, totalWidth));
}
