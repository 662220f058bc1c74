#pragma once

#include "dialogs/work/WordbookAutoSch.h"

// Makes a resource-name box beside a host control and owns it: the box searches
// the material dictionary.
class TCrtResbookAutoSch : public TCrtWordbookAutoSch
{
public:
    void CreateBeside(QWidget *owner, QWidget *host, double totalWidth) override;
};
