#pragma once

// The program's last step after the message loop: the dictionaries' backups.
class TLcprjEnd
{
public:
    TLcprjEnd() = default;

    // Copies the work-name and then the material dictionary over its backup.
    void BackUpWordbooks();
};
