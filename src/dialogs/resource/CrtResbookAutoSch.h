#pragma once

#include "dialogs/work/WordbookAutoSch.h"

// Makes a resource-name box beside a host control and owns it: the box searches
// the material dictionary. The box keeps to the host's right whenever a layout moves
// or widens the host, so the host's row must leave it the room.
class TCrtResbookAutoSch : public TCrtWordbookAutoSch
{
public:
    void CreateBeside(QWidget *owner, QWidget *host, double totalWidth) override;
    // The box reaches from the host's right to 4 pixels short of `end`, a control of
    // the same parent.
    void CreateBetween(QWidget *owner, QWidget *host, QWidget *end);
};
